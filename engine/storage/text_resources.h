// Built-in text resources addressed without extension: "data/NAME" is NAME.json below the
// resources folder's data/ (the course records).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TextResources {
public:
    // The file a resource address names, or nothing for an address that leaves the folder.
    static std::optional<std::string> PathOf(std::string_view address);
    // The text, or nothing (logged) when the address is bad or the file is missing.
    static std::optional<std::string> Load(std::string_view address);
};

}  // namespace engine
