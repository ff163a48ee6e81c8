#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/TypeName.h"
#include "engine/data/DataResult.h"
#include "engine/data/FieldInfo.h"
#include "engine/data/JsonWrite.h"
#include "engine/data/RecordFields.h"

namespace engine {

/// The authored records of a running game by their type's name, for the record editor: their fields
/// to edit and their JSON to export. Holds the records by reference; they must outlive it.
class RecordCatalog {
public:
    struct Entry {
        std::string name;
        /// The record's fields; an edit the record's own check refuses is put back.
        std::function<std::vector<FieldInfo>()> fields;
        /// The record as content writes it.
        std::function<nlohmann::ordered_json()> json;
    };

    /// Adds `record` under its type's name ("MovementConfig"); `check`, when given, is what a loaded
    /// record must pass, run after every edit. A second record of one type is ignored: the container
    /// binds only one.
    template <class T>
    void Add(T& record, std::function<DataResult()> check = {}) {
        const std::string name = TypeName<T>();
        if (Find(name) != nullptr)
            return;
        _entries.push_back(Entry{name,
                                 [&record, check]() {
                                     std::vector<FieldInfo> fields = ListFields(record);
                                     if (check)
                                         for (FieldInfo& field : fields)
                                             field.Guard(check);
                                     return fields;
                                 },
                                 [&record]() { return ToJson(record); }});
    }

    /// Null when no record of that type was added.
    const Entry* Find(std::string_view name) const {
        for (const Entry& entry : _entries)
            if (entry.name == name)
                return &entry;
        return nullptr;
    }

    const std::vector<Entry>& Entries() const { return _entries; }

private:
    std::vector<Entry> _entries;
};

}  // namespace engine
