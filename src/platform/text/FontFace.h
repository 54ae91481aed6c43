// FontFace: the bytes of one font file (or one face of a collection), opened once and
// shared by every size and shaping setting opened from it.
//
// The file is mapped read-only rather than read: its pages then belong to the file cache,
// are loaded only where glyphs are looked up, and are not counted as the game's own
// memory (the fallback fonts for Chinese and Japanese are several megabytes each). Where
// mapping is not possible the bytes are read into memory.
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
    FontFace(Key, FaceSource source, void* mapping, size_t size);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& Path() const { return _Source.path; }
    long Index() const { return _Source.index; }
    // A new font object reading from these bytes; the face must outlive it. Nullptr
    // when the bytes are not a usable font.
    TTF_Font* Open(int pixelSize) const;
    // True when the bytes are the mapped file, not a copy in memory.
    bool Mapped() const { return _Mapping != nullptr; }

private:
    FaceSource _Source;
    std::vector<unsigned char> _Data;  // read copy, when the file could not be mapped
    void* _Mapping = nullptr;
    size_t _MappedSize = 0;
    const unsigned char* _Bytes = nullptr;
    size_t _Size = 0;
};
