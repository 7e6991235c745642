#pragma once
// The project's sorting layers, back to front, from "Config/SortingLayers" ({"layers": [names]}).
// A layer's id is its position in that list, so the id is also its drawing rank; "Default" is
// always present. Renderers keep the layer by name; an unknown name draws as "Default".
#include <string>
#include <string_view>
#include <vector>

namespace bb {

class SortingLayers {
public:
    static SortingLayers& Instance();

    // Id of the layer with this name, or -1.
    int IdOf(std::string_view name);
    // Id of the layer with this name, or the id of "Default" (reported once per unknown name).
    int IdOrDefault(std::string_view name);
    // Name of the layer with this id, or "" when there is none.
    std::string NameOf(int id);
    int defaultId();
    const std::vector<std::string>& names();

    // Replaces the list (tests, tools); "Default" is added at the front when missing.
    void SetLayers(std::vector<std::string> names);
    // Reads the configuration again on next use.
    void Reload();
    // Grows whenever the list changes, so cached ids can tell they are stale.
    int generation() const { return generation_; }

private:
    void EnsureLoaded();

    bool loaded_ = false;
    int generation_ = 0;
    std::vector<std::string> names_;
    std::vector<std::string> reported_;
};

}  // namespace bb
