// LocalizationService: the interface texts of every supported language, the language the
// game currently speaks, and a notice when it changes.
//
// The texts are designer data (data/languages.json): one object per text key holding the
// text of every supported culture, e.g.
//   {"Text_label_free": {"zh-CHS": "免费", "en": "Free", "fr": "Gratuit", ...}, ...}
// A load checks the whole file before it replaces anything: a key without one of the
// cultures, an empty text, a culture or key the game does not know, a text whose "{n}"
// placeholders differ from the English one, or a required key that is absent fails the load with a
// message naming the file and the key, and the texts loaded before stay in place.
//
// One service serves the whole process (Manager()), so the texts survive scene loads.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct CultureInfo {
    std::string Name;        // the language code ("zh-CHS", "en", …)
    std::string NativeName;  // the language's name written in itself, for the picker
};

class LocalizationService {
public:
    using LanguageChanged = std::function<void()>;

    struct ListenerTable {
        std::vector<std::pair<std::uint64_t, std::shared_ptr<LanguageChanged>>> entries;
        std::uint64_t nextId = 1;
    };

    // Keeps a listener registered while it lives; ending it unregisters, so a listener
    // that dies first can never be called. Outliving the service is harmless.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&&) noexcept = default;
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { reset(); }

        void reset();
        bool active() const { return !_Table.expired(); }

    private:
        friend class LocalizationService;
        Subscription(std::weak_ptr<ListenerTable> table, std::uint64_t id)
            : _Table(std::move(table)), _Id(id) {}

        std::weak_ptr<ListenerTable> _Table;
        std::uint64_t _Id = 0;
    };

    static constexpr const char* FallbackCulture = "en";

    LocalizationService();
    LocalizationService(const LocalizationService&) = delete;
    LocalizationService& operator=(const LocalizationService&) = delete;

    // The process-wide service.
    static LocalizationService& Manager();

    // Reads and checks the text file. False, with `error` naming the file and the key, on
    // the first problem; the texts stay as they were.
    bool Load(const std::string& path, const std::vector<std::string>& requiredKeys,
              std::string& error);
    // The same check on an already parsed document; `source` names it in messages.
    bool LoadDocument(const nlohmann::json& document, const std::string& source,
                      const std::vector<std::string>& requiredKeys, std::string& error);
    bool IsLoaded() const { return !_Texts.empty(); }

    // The supported cultures, always in the same order (the order of the language ids).
    const std::vector<CultureInfo>& GetSupportedCultures() const { return _Cultures; }
    bool IsSupported(std::string_view code) const;

    const std::string& CurrentCulture() const { return _Current; }
    // Switches to a supported culture and tells every listener, also when the culture
    // stays the same (the listeners reload from it). False, with an error line and
    // nothing changed, for a code that is not supported.
    bool ChangeLanguage(std::string_view code);

    // The text of a key in the current culture. A key the service has no text for
    // answers the key itself, so the gap is visible on screen and in the dump.
    std::string GetText(std::string_view key) const;

    Subscription SubscribeLanguageChanged(LanguageChanged listener);

private:
    using TextsByCulture = std::map<std::string, std::string, std::less<>>;

    bool IsRegistered(std::uint64_t id) const;

    std::vector<CultureInfo> _Cultures;
    std::map<std::string, TextsByCulture, std::less<>> _Texts;
    std::string _Current = FallbackCulture;
    std::shared_ptr<ListenerTable> _Listeners = std::make_shared<ListenerTable>();
};
