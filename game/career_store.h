#pragma once
// The player's career record in the preference store: one entry, "career.record", holding
// the record whole in the library's text form (the binary object serialiser's bytes in
// Base64; see core/extensions/persistence.h), written again after every change.
//
// An entry that cannot be read back as a career (not Base64, damaged bytes, another type,
// values no career can have, an entry of another kind) is set aside under
// "career.record.damaged" (".damaged.1", ".damaged.2", ... when that is taken), exactly as
// it was, with an error on the log naming the key and the fault, and a fresh record
// starts. Nothing here stops the game: a failure is logged and play goes on.

#include <functional>
#include <string>

#include "game/career_record.h"

namespace cricket {

class CareerStore {
public:
    static constexpr const char* kKey = "career.record";
    static constexpr const char* kDamagedKey = "career.record.damaged";

    // The stored record; a fresh one when none is stored or the stored one was damaged
    // (which is then set aside).
    static CareerRecord Load();
    // Stores `record` under kKey.
    static void Save(const CareerRecord& record);
    // Loads the record, applies `change` and stores the result.
    static void Update(const std::function<void(CareerRecord&)>& change);
};

}  // namespace cricket
