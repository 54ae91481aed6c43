// FolderDocumentPicker: documents are files of one folder (the save's), written under a
// temporary name, flushed and renamed, so a kill leaves the old file or the new one.
#pragma once

#include "platform/IDocumentPicker.h"

class FolderDocumentPicker : public IDocumentPicker {
public:
    explicit FolderDocumentPicker(std::string folder);

    Result Write(const std::string& name, const std::string& text, std::string& where) override;
    Result Read(const std::string& name, std::size_t maxBytes, std::string& text) override;

    std::string PathOf(const std::string& name) const;

private:
    std::string _Folder;
};
