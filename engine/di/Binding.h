#pragma once

#include <concepts>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/data/AssetCheck.h"
#include "engine/data/DataResult.h"
#include "engine/data/FieldLimits.h"
#include "engine/data/RecordCatalog.h"
#include "engine/data/RecordChecks.h"
#include "engine/data/RecordJson.h"
#include "engine/di/Container.h"
#include "engine/di/Installer.h"

namespace engine {

/// The record of a service that is configured by its collaborators alone.
struct NoRecord {};

/// A record that states its own field limits beside its fields.
template <class Record>
concept StatesLimits = requires {
    { Record::Limits() } -> std::convertible_to<FieldLimits<Record>>;
};

/// A record that states which of its fields name assets.
template <class Record>
concept NamesAssets = requires {
    { Record::NamedAssets() } -> std::convertible_to<std::vector<AssetCheck>>;
};

template <class Record>
class BindingOf;

/// What a binding line makes for the container: an installer that binds its record as an instance and
/// its service, and that reads and checks the record before anything is composed.
class BoundInstaller : public Installer {
public:
    /// Reads the record from `file` by field name, then checks it (see Check). A failure is one line
    /// naming the file, the field and the problem; ignored fields come back as the warning.
    virtual DataResult Load(const std::filesystem::path& file, const AssetLookup& assets) = 0;
    /// Checks the asset ids the record names against `assets` and its fields against their limits.
    virtual DataResult Check(const std::string& context, const AssetLookup& assets) const = 0;
    virtual bool HasRecord() const = 0;
    /// Its service is created when composition completes rather than at the first request.
    virtual bool IsEager() const = 0;
};

/// The installer of one binding line; `config` is its authored record.
template <class Record>
class RecordInstaller final : public BoundInstaller {
public:
    Record config;

    void InstallBindings(Container& container) override {
        if constexpr (!std::is_same_v<Record, NoRecord>)
            container.BindInstance(config);
        for (auto bind : _rules.services)
            bind(container, _rules.eager);
    }

    std::string Name() const override { return _name; }
    bool HasRecord() const override { return !std::is_same_v<Record, NoRecord>; }
    bool IsEager() const override { return _rules.eager; }

    DataResult Load(const std::filesystem::path& file, const AssetLookup& assets) override {
        if constexpr (std::is_same_v<Record, NoRecord>) {
            return DataResult::Success();
        } else {
            DataResult result = ReadRecordFile(file, config);
            if (!result.ok)
                return result;
            if (DataResult checked = Check(file.generic_string(), assets); !checked.ok)
                return checked;
            _assets = assets;
            return result;
        }
    }

    DataResult Check(const std::string& context, const AssetLookup& assets) const override {
        if constexpr (std::is_same_v<Record, NoRecord>)
            return DataResult::Success();
        else
            return CheckRecord(config, context, _rules.assets, assets, _rules.limits);
    }

    /// The ids an edit names are checked against the lookup the record was loaded with (none for a
    /// record that was never loaded), its fields against their limits and what the reader refuses.
    void ListRecords(RecordCatalog& catalog) override {
        if constexpr (!std::is_same_v<Record, NoRecord>)
            catalog.Add(config, [this]() {
                static const std::vector<AssetCheck> kNone;
                // An edit is held to what a file would be: its colours as the reader takes them.
                return CheckRecord(config, TypeName<Record>(), _assets ? _rules.assets : kNone, _assets,
                                   _rules.limits, true);
            });
    }

private:
    friend class BindingOf<Record>;

    struct Rules {
        std::vector<void (*)(Container&, bool eager)> services;
        bool eager = false;
        std::vector<AssetCheck> assets;
        FieldLimits<Record> limits;
    };

    RecordInstaller(std::string name, Rules rules) : _name(std::move(name)), _rules(std::move(rules)) {}

    std::string _name;
    Rules _rules;
    AssetLookup _assets;
};

/// One line of a binding table:
///
///     Binding::Of<ICharacterService, CharacterService, CharacterConfig>().Eager()
///
/// binds the interface to its one implementation and the record as the instance of its own type. What
/// the record must name and hold to be loaded at all comes with the record (its static `NamedAssets()`
/// and `Limits()`, where it has them); `Names` and `Limits` add to or replace those on the line.
class Binding {
public:
    template <class Contract, class Impl, class Record = NoRecord>
    static BindingOf<Record> Of();

    /// A record bound as an instance with no service behind it.
    template <class Record>
    static BindingOf<Record> OfRecord() {
        return BindingOf<Record>::FromRecord();
    }
};

template <class Record>
class BindingOf {
public:
    /// Created when composition completes, even if nothing asks for it.
    BindingOf& Eager() {
        _rules.eager = true;
        return *this;
    }

    /// The same single instance is also bound as its own class, for readers that need more than the
    /// interface (the trace, the bot).
    BindingOf& AlsoAsItself() {
        if (_bindItself != nullptr)
            _rules.services.push_back(_bindItself);
        return *this;
    }

    /// The record's fields at these paths (list indices left out) are ids of assets of `kind`.
    BindingOf& Names(const std::string& kind, std::initializer_list<const char*> fields) {
        for (const char* field : fields)
            _rules.assets.push_back(AssetCheck{field, kind, {}});
        return *this;
    }

    BindingOf& Limits(FieldLimits<Record> limits) {
        _rules.limits = std::move(limits);
        return *this;
    }

    /// The line's installer, its record at on-creation values; `name` names it in binding errors.
    std::unique_ptr<RecordInstaller<Record>> MakeInstaller(std::string name) const {
        return std::unique_ptr<RecordInstaller<Record>>(new RecordInstaller<Record>(std::move(name), _rules));
    }

private:
    friend class Binding;
    using Rules = typename RecordInstaller<Record>::Rules;

    // A line starts with the checks its record states for itself.
    static BindingOf FromRecord() {
        BindingOf line;
        if constexpr (NamesAssets<Record>)
            line._rules.assets = Record::NamedAssets();
        if constexpr (StatesLimits<Record>)
            line._rules.limits = Record::Limits();
        return line;
    }

    template <class Contract, class Impl>
    static void BindService(Container& container, bool eager) {
        auto binding = container.Bind<Contract, Impl>();
        if (eager)
            binding.Eager();
    }

    Rules _rules;
    void (*_bindItself)(Container&, bool) = nullptr;
};

template <class Contract, class Impl, class Record>
BindingOf<Record> Binding::Of() {
    BindingOf<Record> line = BindingOf<Record>::FromRecord();
    line._rules.services.push_back(&BindingOf<Record>::template BindService<Contract, Impl>);
    if constexpr (!std::is_same_v<Contract, Impl>)
        line._bindItself = &BindingOf<Record>::template BindService<Impl, Impl>;
    return line;
}

}  // namespace engine
