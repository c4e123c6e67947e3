// What a book download and a deletion drive on the book's tile.
#pragma once

#include "model/enums.h"

class BookDownloadTile {
public:
    // Back to the tile's resting look for `book`.
    virtual void Initialize(BookType book) = 0;
    virtual void HideDownloadProgress() = 0;
    virtual void HideDeleteDataButton() = 0;

protected:
    ~BookDownloadTile() = default;
};
