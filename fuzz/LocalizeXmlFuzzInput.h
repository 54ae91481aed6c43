// LocalizeXmlFuzzInput: one fuzz input for the "Config/LocalizeXML" text table.
//
// For every section: a text that is refused comes with a message and leaves the table
// as it was; a text that reads gives entries with names, and reading it again gives the
// same entries.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "app/ConfigFileMgr.h"

class LocalizeXmlFuzzInput {
public:
    static std::string Check(std::string_view xml) {
        using Section = ConfigFileMgr::Section;
        for (Section section : {Section::English, Section::Japanese, Section::Arabic}) {
            const std::string name = ConfigFileMgr::SectionName(section);
            std::map<std::string, std::string> table = {{"kept", "from before"}};
            std::string error;
            if (!ConfigFileMgr::Parse(xml, section, table, error)) {
                if (error.empty()) {
                    return name + ": refused without a message";
                }
                if (table.size() != 1 || table.count("kept") != 1) {
                    return name + ": a refused text changed the table";
                }
                continue;
            }
            for (const auto& entry : table) {
                if (entry.first.empty()) {
                    return name + ": an entry has no name";
                }
            }
            std::map<std::string, std::string> again;
            if (!ConfigFileMgr::Parse(xml, section, again, error) || again != table) {
                return name + ": reading the same text twice differs";
            }
        }
        return "";
    }
};
