// GeneralAnalyticsSdk: the general-purpose analytics SDK that hears the name of every
// event the game records. It stands in for the outside SDK: it only counts the names, so a
// run can tell what would have been sent.
#pragma once

#include <map>
#include <string>

class GeneralAnalyticsSdk {
public:
    void LogEvent(const std::string& name) { ++_Named[name]; }
    int TimesNamed(const std::string& name) const {
        auto found = _Named.find(name);
        return found == _Named.end() ? 0 : found->second;
    }
    void Clear() { _Named.clear(); }

private:
    std::map<std::string, int> _Named;
};
