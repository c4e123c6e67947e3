// Where the course build puts everything below its output folder.
#pragma once

#include <string>

#include "model/enums.h"

namespace course {

struct Layout {
    std::string out;
    std::string Data() const { return out + "/resources/data"; }
    std::string Packages() const { return out + "/resources/android"; }
    std::string Server() const { return out + "/server"; }
    std::string Contact() const { return out + "/contact"; }
    std::string Work() const { return out + "/work"; }
    std::string Stamps() const { return Work() + "/stamps"; }
    // A unit's work folder for one kind of file ("pictures", "speech", "tracks").
    std::string UnitWork(const char* kind, BookType book, int unit) const {
        return Work() + "/" + kind + "/" + ToLower(Name(book)) + "/u" + std::to_string(unit);
    }
    std::string Video(ContentsListMenuType kind, const std::string& name) const {
        return Server() + "/" + ToLower(Name(kind)) + "/" + name + ".mp4";
    }
};

}  // namespace course
