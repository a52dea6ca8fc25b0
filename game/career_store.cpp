#include "game/career_store.h"

#include <exception>

#include "core/base64.h"
#include "core/extensions/persistence.h"
#include "core/extensions/serialization.h"
#include "engine/base/log.h"
#include "engine/os/preferences.h"

namespace cricket {

namespace {

namespace UE = velmora::UtilityExtensions;
using engine::Preferences;

// Answered by GetString for an entry of another kind; no text form starts with it.
constexpr const char* kNotText = "\x01";

// The first free key of the damaged entries.
std::string FreeDamagedKey() {
    std::string key = CareerStore::kDamagedKey;
    for (int n = 1; Preferences::HasKey(key); ++n) key = std::string(CareerStore::kDamagedKey) + "." + std::to_string(n);
    return key;
}

// Moves the entry under kKey, of whichever kind, to a damaged key of its own.
std::string SetAside() {
    const std::string side = FreeDamagedKey();
    const std::string text = Preferences::GetString(CareerStore::kKey, kNotText);
    if (text != kNotText)
        Preferences::SetString(side, text);
    else if (Preferences::GetInt(CareerStore::kKey, 0) == Preferences::GetInt(CareerStore::kKey, 1))
        Preferences::SetInt(side, Preferences::GetInt(CareerStore::kKey));
    else
        Preferences::SetFloat(side, Preferences::GetFloat(CareerStore::kKey));
    Preferences::DeleteKey(CareerStore::kKey);
    return side;
}

// The record the entry holds; throws with the fault when it holds none.
CareerRecord Read(const std::string& text) {
    if (text == kNotText) throw engine::Error("it is not a text entry");
    if (text.empty()) throw engine::Error("it is empty");
    CareerRecord record;
    UE::DeserializeFromBytes(record, velmora::Base64::Decode(text));
    if (std::optional<std::string> fault = record.Fault()) throw engine::Error(*fault);
    return record;
}

}  // namespace

CareerRecord CareerStore::Load() {
    if (!Preferences::HasKey(kKey)) return {};
    try {
        return Read(Preferences::GetString(kKey, kNotText));
    } catch (const std::exception& e) {
        const std::string side = SetAside();
        engine::Log::Error(std::string("career: the record under \"") + kKey + "\" is damaged (" + e.what() +
                           "); it is kept under \"" + side + "\" and a fresh record starts");
        return {};
    }
}

void CareerStore::Save(const CareerRecord& record) {
    try {
        UE::SerializeToPlayerPrefs(record, kKey);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("career: the record could not be stored under \"") + kKey + "\" (" +
                           e.what() + ")");
    }
}

void CareerStore::Update(const std::function<void(CareerRecord&)>& change) {
    CareerRecord record = Load();
    change(record);
    Save(record);
}

}  // namespace cricket
