// Cost of one write-through save: the game saves after every change, so a Set sits on
// the frame's critical path (coins change on every lap of every car).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/memory/MemoryPreferenceStore.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

namespace {

// A save file in a fresh temporary folder, removed afterwards.
class TempSave {
public:
    TempSave() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lapyard-bench-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()) != nullptr) {
            _Dir = buffer.data();
        }
        std::string notice;
        _Store = SqlitePreferenceStore::Open((_Dir / "save.db").string(), notice);
    }
    ~TempSave() {
        _Store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(_Dir, ignored);
    }
    TempSave(const TempSave&) = delete;
    TempSave& operator=(const TempSave&) = delete;

    SqlitePreferenceStore* Store() { return _Store.get(); }

private:
    std::filesystem::path _Dir;
    std::unique_ptr<SqlitePreferenceStore> _Store;
};

// A save as big as a long-played one, so the upsert walks a real index.
void FillLikeAPlayedSave(IPreferenceStore& store) {
    for (int i = 0; i < 500; ++i) {
        store.SetInt("ItemNode-" + std::to_string(i / 10) + "-" + std::to_string(i % 10), i);
    }
}

void BM_SqliteSetInt(benchmark::State& state) {
    TempSave save;
    if (save.Store() == nullptr) {
        state.SkipWithError("could not open a save file");
        return;
    }
    FillLikeAPlayedSave(*save.Store());
    int value = 0;
    for (auto _ : state) {
        save.Store()->SetInt("Coins", ++value);
    }
}
BENCHMARK(BM_SqliteSetInt);

void BM_SqliteSetString(benchmark::State& state) {
    TempSave save;
    if (save.Store() == nullptr) {
        state.SkipWithError("could not open a save file");
        return;
    }
    FillLikeAPlayedSave(*save.Store());
    // Alternating texts: an unchanged value is not written again, which is not what
    // this measures.
    const std::string moments[] = {"03/07/2024 18:05:09", "03/07/2024 18:05:10"};
    std::size_t i = 0;
    for (auto _ : state) {
        save.Store()->SetString("LastTimeOnline", moments[++i % 2]);
    }
}
BENCHMARK(BM_SqliteSetString);

void BM_MemorySetInt(benchmark::State& state) {
    MemoryPreferenceStore store;
    FillLikeAPlayedSave(store);
    int value = 0;
    for (auto _ : state) {
        store.SetInt("Coins", ++value);
    }
}
BENCHMARK(BM_MemorySetInt);

void BM_MemorySetString(benchmark::State& state) {
    MemoryPreferenceStore store;
    FillLikeAPlayedSave(store);
    const std::string moments[] = {"03/07/2024 18:05:09", "03/07/2024 18:05:10"};
    std::size_t i = 0;
    for (auto _ : state) {
        store.SetString("LastTimeOnline", moments[++i % 2]);
    }
}
BENCHMARK(BM_MemorySetString);

}  // namespace
