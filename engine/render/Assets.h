#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

/// The one registry through which content names its assets (materials, meshes, sprites, clips…) by
/// string id. Any type with a `static constexpr const char* kAssetKind` can be kept here; ids are
/// unique per kind. A missing id is reported once per lookup with one error line naming the asset
/// and where it was asked for.
class Assets {
public:
    /// Refuses an empty id, a null asset or an id already taken (the first one stays), with an error.
    template <typename T>
    bool Register(const std::string& id, std::shared_ptr<T> asset) {
        return RegisterErased(typeid(T), T::kAssetKind, id, std::move(asset));
    }

    /// Null, with an error line, when `id` is not registered; `where` names the asking file and field.
    template <typename T>
    std::shared_ptr<T> Find(std::string_view id, std::string_view where = {}) const {
        return std::static_pointer_cast<T>(FindErased(typeid(T), T::kAssetKind, id, where));
    }

    /// Looks without complaining.
    template <typename T>
    bool Has(std::string_view id) const {
        return Lookup(typeid(T), id) != nullptr;
    }

    /// Ids of one kind, sorted, for content checks and the record editor.
    template <typename T>
    std::vector<std::string> Ids() const {
        return IdsErased(typeid(T));
    }

private:
    using Table = std::unordered_map<std::string, std::shared_ptr<void>>;

    bool RegisterErased(std::type_index type, const char* kind, const std::string& id,
                        std::shared_ptr<void> asset);
    std::shared_ptr<void> FindErased(std::type_index type, const char* kind, std::string_view id,
                                     std::string_view where) const;
    const std::shared_ptr<void>* Lookup(std::type_index type, std::string_view id) const;
    std::vector<std::string> IdsErased(std::type_index type) const;

    std::unordered_map<std::type_index, Table> _tables;
};

}  // namespace engine
