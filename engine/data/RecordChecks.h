#pragma once

#include <string>
#include <vector>

#include "engine/data/AssetCheck.h"
#include "engine/data/DataResult.h"
#include "engine/data/FieldLimits.h"
#include "engine/data/JsonWrite.h"
#include "engine/data/RecordJson.h"

namespace engine {

/// Checks a record as it stands, authored fields and on-creation values alike: every asset id that
/// `assets` marks must be known to `lookup` (an empty id names none), and every field must keep to
/// `limits`. On failure the result is one line naming `context` (the file), the field and the problem.
/// `asRead` also holds the record to what the reader refuses in a file (a colour channel outside 0..1),
/// for a record changed since it was read.
template <class T>
DataResult CheckRecord(const T& record, const std::string& context, const std::vector<AssetCheck>& assets,
                       const AssetLookup& lookup, const FieldLimits<T>& limits, bool asRead = false) {
    if (!assets.empty() || asRead) {
        LoadOptions options;
        options.unknownFields = UnknownFields::Ignore;
        for (AssetCheck check : assets) {
            // The binding names the kind; the lookup answers for it at load time.
            if (!check.exists)
                check.exists = [&lookup, kind = check.kind](const std::string& id) {
                    return lookup && lookup(kind, id);
                };
            options.assets.push_back(std::move(check));
        }
        // Written out whole and read back, so the reader's asset check sees every field with its path.
        T scratch = record;
        if (DataResult result = LoadRecordJson(ToJson(record), scratch, context, options); !result.ok)
            return result;
    }
    if (auto failure = limits.Check(record))
        return DataResult::Failure(context + ": field \"" + failure->field + "\": " + failure->problem);
    return DataResult::Success();
}

}  // namespace engine
