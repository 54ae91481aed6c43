// FontFace: the bytes of one font file (or one face of a collection), read once and
// shared by every size and shaping setting opened from it.
#pragma once

#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/text/FontCatalog.h"

class FontFace {
    struct Key {};

public:
    // Nullptr when the file cannot be read; the caller reports it.
    static std::shared_ptr<const FontFace> Load(const FaceSource& source);
    FontFace(Key, FaceSource source, std::vector<unsigned char> data);
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& Path() const { return _Source.path; }
    long Index() const { return _Source.index; }
    // A new font object reading from these bytes; the face must outlive it. Nullptr
    // when the bytes are not a usable font.
    TTF_Font* Open(int pixelSize) const;

private:
    FaceSource _Source;
    std::vector<unsigned char> _Data;
};
