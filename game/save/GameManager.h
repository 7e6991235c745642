#pragma once
// The first object of the run: owns the player record and everything else that survives a restart
// (coins, daily bookkeeping, first-use flags), the parsed setups of the player's mods, and the
// per-object timers other systems use for timed states.
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "game/save/DataSetupMod.h"
#include "game/save/DataTimeLoading.h"
#include "game/save/GamerData.h"
#include "game/save/SaveReporter.h"
#include "game/util/Enums.h"

namespace game {

class GameManager : public bb::Component {
    BB_COMPONENT(GameManager)
public:
    // Store key of a player record that could not be read (kept so nothing is lost; a second one
    // goes under kBrokenRecordKey + "_2", and so on).
    static constexpr const char* kBrokenRecordKey = "GAMERDATA_UNREADABLE";
    static constexpr const char* kUnreadableRecordMessage =
        "Your saved progress could not be read. It was kept aside, and a new game was started.";
    static constexpr const char* kUnreadableValueMessage =
        "Some saved values could not be read. They were kept aside.";

    static GameManager* Instance();
    static void Reflect(bb::TypeBuilder<GameManager>& t);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Player record and saving.
    GamerData& gamerData() { return gamerData_; }
    void LoadGame();
    // Writes the record under "GAMERDATA" and flushes the store in the background (only what
    // changed, one transaction). A write that fails is reported and retried by the next save.
    void SaveGame();
    // Writes every pending change now and waits: false when it could not be written (reported).
    bool SaveNow();
    const SaveReporter& saveReporter() const { return saveReporter_; }
    void SaveGame(SaveGameProps key, const std::string& json);
    std::optional<std::string> LoadGame(SaveGameProps key) const;
    void ClearAllSave();
    // True when the stored record could not be read at start; its text was kept under kBrokenRecordKey.
    bool recordWasUnreadable() const { return recordWasUnreadable_; }
    const std::string& recordProblem() const { return recordProblem_; }

    // Library.
    void UpdateLibraryItem(TypeMod typeMod, const std::string& codename);
    void UpdateLibraryItems(const std::vector<DataItem>& items);
    // Raised after the library changed, so a shown catalogue can reopen its lists.
    bb::Event<> OnLibraryChanged;

    // Mods (storage side).
    std::optional<DataMod> CreateNewMod(TabType tabType, const std::string& CodeNameDefault);
    void SaveDataMod(const DataMod& dataMod);
    void DeletedMod(const std::string& modId);
    void SetEnableInGame(const std::string& id, bool enable);
    void SetupUnitMod(const std::string& modId, const std::string& text);
    OrderedMap<std::string, DataMod> GetModWithType(TypeMod type) const;
    std::string KeySetupData(const DataSetupMod* data) const;
    std::map<std::string, DataSetupMod> SetupDataCache;

    // Coins. A new player's record starts with kStartingCoins.
    static constexpr int kStartingCoins = 1000;
    int GetCurrency();
    void SetCurrency(int coin);
    void AddCurrency(int coin);

    // Daily bookkeeping.
    static int DateTimeToInt(int year, int month, int day);
    static int TodayNumber(int daysFromToday = 0);  // the local calendar day as DateTimeToInt
    // The local calendar date at `now`, moved by whole days on the calendar (not by 24-hour spans,
    // which skip or repeat a date where the clocks change), as DateTimeToInt.
    static int DayNumberAt(std::time_t now, int daysFromToday);
    void SetDay(int i, int time);
    void SetRewarded(int i);
    int GetDay() const;
    int GetDaySave() const;
    int GetRewarded() const;
    bool IsNextDay(int nextTime) const { return GetDaySave() < nextTime; }

    // First-use guides.
    void SaveKeyFinish(RawSaveGameKey key);
    bool IsFinishTutorial(RawSaveGameKey key) const;

    // Per-object timers.
    DataTimeLoading SetTimeLoading(bb::Object* onwer, float rate);
    void RemoveTween(const bb::Object* onwer);
    void ClearTweenObj(bb::Object* obj);
    const std::vector<DataTimeLoading>& Timeloadings() const { return timeloadings; }

    float TotalTimePlay = 0;
    bool IsShowPopupInformation = false;
    bool loaded = false;
    bool isNewUser = false;

private:
    void CacheStoredPictures();
    void KeepUnreadableRecord(const std::string& problem);
    void KeepUnreadableNumbers();
    void CommitStore();

    GamerData gamerData_;
    std::vector<DataTimeLoading> timeloadings;
    SaveReporter saveReporter_;
    bool recordWasUnreadable_ = false;
    std::string recordProblem_;
};

}  // namespace game
