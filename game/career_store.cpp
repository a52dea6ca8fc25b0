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

enum class EntryKind { Text, Int, Float };

// The kind of the entry under `key` (which is there): a Get of another kind answers its default.
EntryKind KindOf(const char* key) {
    if (Preferences::GetString(key, "a") == Preferences::GetString(key, "b")) return EntryKind::Text;
    if (Preferences::GetInt(key, 0) == Preferences::GetInt(key, 1)) return EntryKind::Int;
    return EntryKind::Float;
}

// The first free key of the damaged entries.
std::string FreeDamagedKey() {
    std::string key = CareerStore::kDamagedKey;
    for (int n = 1; Preferences::HasKey(key); ++n) key = std::string(CareerStore::kDamagedKey) + "." + std::to_string(n);
    return key;
}

// Moves the entry under kKey, of whichever kind, to a damaged key of its own; that key.
std::string SetAside() {
    const std::string side = FreeDamagedKey();
    switch (KindOf(CareerStore::kKey)) {
        case EntryKind::Text: Preferences::SetString(side, Preferences::GetString(CareerStore::kKey)); break;
        case EntryKind::Int: Preferences::SetInt(side, Preferences::GetInt(CareerStore::kKey)); break;
        case EntryKind::Float: Preferences::SetFloat(side, Preferences::GetFloat(CareerStore::kKey)); break;
    }
    Preferences::DeleteKey(CareerStore::kKey);
    return side;
}

// The record under kKey; throws with the fault when it holds none.
CareerRecord Read() {
    if (KindOf(CareerStore::kKey) != EntryKind::Text) throw engine::Error("it is not a text entry");
    const std::string text = Preferences::GetString(CareerStore::kKey);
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
        return Read();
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
