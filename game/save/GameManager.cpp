/*
 * Keeps the player's progress in memory and in the key-value store. Awake claims the single
 * instance and reads the config tables, then Start loads the record, parses the mods' setups and
 * caches their pictures. Changes go into gamerData_ or straight into the store, and CommitStore
 * passes them to the save reporter, which Update polls. Stored values that cannot be read are
 * moved aside before new ones are written. The same object holds the per-object timers.
 */
#include "game/save/GameManager.h"

#include <chrono>
#include <ctime>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/config/ConfigManager.h"
#include "game/resources/GameResources.h"
#include "game/save/PlayerNotice.h"
#include "game/util/EnumNames.h"

namespace game {

namespace {
bb::Ref<GameManager>& TheInstance() {
    static bb::Ref<GameManager> instance;
    return instance;
}
bb::KeyValueStore& Store() { return bb::Prefs::Store(); }
constexpr const char* kRecordKey = "GAMERDATA";
// Integer entries that KeepUnreadableNumbers checks at load; a new int entry needs its key here to
// get the same check.
constexpr const char* kIntKeys[] = {"FlopsyCoin", "DayPlay", "DaySave", "DayTake"};
}  // namespace

GameManager* GameManager::Instance() { return TheInstance().Get(); }

void GameManager::Reflect(bb::TypeBuilder<GameManager>& t) {
    t.Field("TotalTimePlay", &GameManager::TotalTimePlay);
}

void GameManager::Awake() {
    if (GameManager* other = Instance(); other && other != this && !other->IsDestroying()) {
        bb::Destroy(gameObject());  // a second copy goes, but still reads the tables below
    } else {
        TheInstance() = this;
        bb::Engine::Current()->DontDestroyOnLoad(gameObject());
    }
    // Tables first: the record and everything after it read them. A broken asset throws a
    // ConfigError naming it, which stops the start-up.
    ConfigManager::Instance().ReadAllConfigs();
    IsShowPopupInformation = false;
    // LoadGame installs the handler again, because it assigns whole new records to gamerData_.
    gamerData_.SetSaveHandler([this] { SaveGame(); });
}

void GameManager::OnDestroy() {
    // A second copy being destroyed must not clear the reference to the real instance.
    if (TheInstance().Get() == this) TheInstance().Reset();
    // Handlers that callers attached are dropped, so a timer stopped after this point does not
    // call them.
    for (auto& t : timeloadings) t.tweenerCore.OnKill(nullptr);
}

void GameManager::Start() {
    // A second copy stops here and never loads or saves the record.
    if (Instance() != this) return;
    LoadGame();
    CacheStoredPictures();
}

void GameManager::CacheStoredPictures() {
    // Setups are parsed before the picture loop, which looks up the body parts in SetupDataCache.
    // This happens even when there are no GameResources.
    for (const auto& [id, mod] : gamerData_.AllMods) SetupUnitMod(mod.ModID, mod.DataSetupMod);
    GameResources* resources = GameResources::Current();
    if (!resources) return;
    PictureCache& pictures = resources->pictures();
    for (const auto& [id, mod] : gamerData_.AllMods) {
        pictures.GetOrCreateTexture2D(mod.IconName(), &mod.IconRes);
        auto setup = SetupDataCache.find(mod.ModID);
        // A mod whose setup was empty or unreadable has its icon cached but no part pictures.
        if (setup == SetupDataCache.end()) continue;
        for (const auto& [partName, part] : setup->second.bodyparts)
            pictures.GetOrCreateTexture2D(part.CodeName + mod.ModID, &part.TextureRes);
    }
    for (const auto& [key, custom] : gamerData_.AllCustomizes) {
        pictures.GetOrCreateTexture2D("Icon" + key, &custom.IconRes);
        if (custom.TexHead) pictures.GetOrCreateTexture2D("Head" + key, &*custom.TexHead);
    }
}

void GameManager::KeepUnreadableRecord(const std::string& problem) {
    // Never overwrite the player's progress silently: the stored value moves aside as it is.
    std::optional<std::string> aside = Store().KeepAside(kRecordKey);
    // The moved value is committed before LoadGame writes a new record under the same key.
    CommitStore();
    recordWasUnreadable_ = true;
    recordProblem_ = problem;
    bb::LogError("the saved player record could not be read (" + problem + "); it was kept under \"" +
                 aside.value_or("?") + "\" and a new record was started");
    PlayerNotice::Post(kUnreadableRecordMessage);
}

// Coins and the daily bookkeeping are ints; a stored value that reads as none is kept aside.
void GameManager::KeepUnreadableNumbers() {
    bool any = false;
    for (const char* key : kIntKeys) {
        // An absent key is normal and is left for the defaults; only a value that is present but
        // not an int is moved.
        if (!Store().HasKey(key) || Store().TryGetInt(key)) continue;
        std::optional<std::string> aside = Store().KeepAside(key);
        bb::LogError(std::string("the saved value of \"") + key + "\" is not a whole number the game can use; it was kept under \"" +
                     aside.value_or("?") + "\"");
        any = true;
    }
    // One notice covers all the keys moved in this pass.
    if (!any) return;
    CommitStore();
    PlayerNotice::Post(kUnreadableValueMessage);
}

void GameManager::LoadGame() {
    // The flag is set before any work, so a second call cannot replace the record in memory.
    if (loaded) return;
    loaded = true;
    // Stays true unless a record is parsed, so an absent, unreadable or non-text record all lead
    // to a new one.
    bool created = true;
    switch (Store().KindOf(kRecordKey)) {
        case bb::KeyValueStore::Kind::Absent:
            break;
        case bb::KeyValueStore::Kind::Text:
            try {
                gamerData_ = GamerData::FromJsonText(*Store().TryGetString(kRecordKey));
                created = false;
            } catch (const std::exception& ex) {
                KeepUnreadableRecord(ex.what());
            }
            break;
        default:
            KeepUnreadableRecord("it is not stored as a text");
            break;
    }
    // Runs before the HasKey checks below, so a day value that was moved aside is set up again
    // like a missing one.
    KeepUnreadableNumbers();
    gamerData_.SetSaveHandler([this] { SaveGame(); });
    isNewUser = created;
    if (created) {
        gamerData_ = GamerData::Create();
        gamerData_.SetSaveHandler([this] { SaveGame(); });
        // Coins already in the store survive a new record; the starting coins are given only when
        // the key is absent.
        SaveGame();
        // A new player starts with enough coins for a first customized figure and a few parts.
        if (!Store().HasKey("FlopsyCoin")) SetCurrency(kStartingCoins);
    }
    if (!Store().HasKey("DayPlay")) {
        // Storing yesterday makes IsNextDay true for today: on 1 March 2024 the stored 20240229 is
        // less than 20240301.
        SetDay(-1, TodayNumber(-1));  // the first daily reward is ready at once
        SetRewarded(-1);
    }
}

void GameManager::SaveGame() {
    // The record is normalised first, so the text written matches what stays in memory.
    gamerData_.Normalise();
    Store().SetString(kRecordKey, gamerData_.ToJsonText());
    CommitStore();
}

bool GameManager::SaveNow() { return saveReporter_.CommitNow(Store()); }

void GameManager::CommitStore() { saveReporter_.Commit(Store()); }

void GameManager::Update() {
    if (Instance() == this) saveReporter_.Poll(Store());
}

// Only sets the value; unlike SaveGame() it does not commit, so the write waits for a later commit
// or SaveNow.
void GameManager::SaveGame(SaveGameProps key, const std::string& json) { Store().SetString(ToStringCached(key), json); }

std::optional<std::string> GameManager::LoadGame(SaveGameProps key) const {
    const std::string& name = ToStringCached(key);
    if (!Store().HasKey(name)) return std::nullopt;
    return Store().GetString(name);
}

void GameManager::ClearAllSave() {
    // Only the store is emptied. gamerData_ and SetupDataCache stay in memory, so a later SaveGame
    // writes the record again.
    Store().DeleteAll();
    CommitStore();
}

void GameManager::UpdateLibraryItem(TypeMod typeMod, const std::string& codename) {
    gamerData_.AddElement(typeMod, codename);
    SaveGame();
    // Raised after the save, so listeners see a library that already holds the item.
    OnLibraryChanged.Invoke();
}

void GameManager::UpdateLibraryItems(const std::vector<DataItem>& items) {
    for (const DataItem& item : items) {
        auto type = TryToEnum<TypeMod>(item.Feature);
        if (!type) {
            bb::LogError("reward " + item.CodeName + " names no catalogue category: " + item.Feature);
            // One reward with an unknown category is skipped and the rest are still added.
            continue;
        }
        UpdateLibraryItem(*type, item.CodeName);
    }
    SaveGame();
}

std::optional<DataMod> GameManager::CreateNewMod(TabType tabType, const std::string& CodeNameDefault) {
    return gamerData_.AddDataMods(tabType, CodeNameDefault, "",
                                  [this](const std::string& id, const std::string& text) { SetupUnitMod(id, text); });
}

void GameManager::SaveDataMod(const DataMod& dataMod) {
    // Adds the mod or replaces the one with the same id. The parsed setup in SetupDataCache is not
    // refreshed from the new text.
    gamerData_.AllMods.insert_or_assign(dataMod.ModID, dataMod);
    SaveGame();
}

void GameManager::DeletedMod(const std::string& modId) {
    gamerData_.AllMods.erase(modId);
    // The cached setup must go too, since SetupUnitMod would otherwise keep it for that id.
    SetupDataCache.erase(modId);
    SaveGame();
}

void GameManager::SetEnableInGame(const std::string& id, bool enable) {
    // An unknown id changes nothing, though the record is still saved.
    if (DataMod* mod = gamerData_.AllMods.Find(id)) mod->IsEnableInGame = enable;
    SaveGame();
}

void GameManager::SetupUnitMod(const std::string& modId, const std::string& text) {
    if (SetupDataCache.count(modId)) return;  // an existing setup is never replaced here
    // Errors are caught for each mod, so one bad setup does not stop the others from loading.
    // Empty text caches nothing.
    try {
        if (auto setup = ParseDataSetupMod(text)) SetupDataCache.emplace(modId, std::move(*setup));
    } catch (const std::exception& ex) {
        bb::LogError("mod " + modId + " has a setup that cannot be read: " + ex.what());
    }
}

OrderedMap<std::string, DataMod> GameManager::GetModWithType(TypeMod type) const {
    OrderedMap<std::string, DataMod> out;
    for (const auto& [id, mod] : gamerData_.AllMods)
        if (mod.TryType() == type) out.insert_or_assign(id, mod);
    return out;
}

std::string GameManager::KeySetupData(const DataSetupMod* data) const {
    for (const auto& [id, setup] : SetupDataCache)
        if (&setup == data) return id;
    return {};
}

int GameManager::GetCurrency() {
    // A missing balance is stored as 0 on first read, which is why this getter is not const.
    if (!Store().HasKey("FlopsyCoin")) {
        Store().SetInt("FlopsyCoin", 0);
        CommitStore();
        return 0;
    }
    return Store().GetInt("FlopsyCoin");
}

void GameManager::SetCurrency(int coin) {
    Store().SetInt("FlopsyCoin", coin);
    CommitStore();
}

void GameManager::AddCurrency(int coin) {
    // A negative amount takes coins away: 1000 with -150 leaves 850. No lower limit is applied
    // here.
    Store().SetInt("FlopsyCoin", coin + GetCurrency());
    CommitStore();
}

// 7 March 2024 becomes 20240307. Later dates give larger numbers, so they can be compared, but
// their difference is not a count of days.
int GameManager::DateTimeToInt(int year, int month, int day) { return year * 10000 + month * 100 + day; }

int GameManager::TodayNumber(int daysFromToday) { return DayNumberAt(std::time(nullptr), daysFromToday); }

int GameManager::DayNumberAt(std::time_t now, int daysFromToday) {
    std::tm local{};
    localtime_r(&now, &local);
    using namespace std::chrono;
    // tm_year counts from 1900 and tm_mon from 0, hence the two offsets.
    year_month_day date{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                        day{static_cast<unsigned>(local.tm_mday)}};
    // Going through sys_days carries over month and year ends: 1 March 2024 moved by -1 is 29
    // February.
    date = year_month_day{sys_days{date} + days{daysFromToday}};
    return DateTimeToInt(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                         static_cast<int>(static_cast<unsigned>(date.day())));
}

void GameManager::SetDay(int i, int time) {
    Store().SetInt("DayPlay", i);
    Store().SetInt("DaySave", time);
    CommitStore();
}

void GameManager::SetRewarded(int i) {
    Store().SetInt("DayTake", i);
    CommitStore();
}

int GameManager::GetDay() const { return Store().GetInt("DayPlay"); }
int GameManager::GetDaySave() const { return Store().GetInt("DaySave"); }
int GameManager::GetRewarded() const { return Store().GetInt("DayTake"); }

void GameManager::SaveKeyFinish(RawSaveGameKey key) {
    Store().SetString(ToStringCached(key), "Done");
    CommitStore();
}

// Only the presence of the key counts; the stored "Done" is not compared.
bool GameManager::IsFinishTutorial(RawSaveGameKey key) const { return Store().HasKey(ToStringCached(key)); }

DataTimeLoading GameManager::SetTimeLoading(bb::Object* onwer, float rate) {
    // The value is shared with the two lambdas because the tween uses it after this function has
    // returned.
    auto value = std::make_shared<float>(0.0f);
    DataTimeLoading entry;
    entry.Onwer = onwer;
    // The end value and the duration are both rate, and the ease is linear, so the value equals
    // the seconds elapsed: with rate 3 it reaches 1.5 halfway.
    entry.tweenerCore = bb::TweenFloat([value] { return *value; }, [value](float v) { *value = v; }, rate, rate)
                            .SetEase(bb::Ease::Linear);
    timeloadings.push_back(entry);
    return entry;
}

void GameManager::RemoveTween(const bb::Object* onwer) {
    bool any = false;
    for (auto& t : timeloadings) any = any || t.Onwer.Get() == onwer;
    if (!any) return;
    // Looping over a copy keeps the iteration valid when a handler adds to timeloadings.
    auto owned = timeloadings;  // stop handlers may start new timers
    for (auto& t : owned)
        if (t.Onwer.Get() == onwer) t.Kill();
    std::erase_if(timeloadings, [&](const DataTimeLoading& t) { return t.Onwer.Get() == onwer; });
}

void GameManager::ClearTweenObj(bb::Object* obj) {
    if (!obj) return;
    auto& tweens = bb::Engine::Current()->tweens();
    if (tweens.IsTweening(obj)) tweens.Kill(obj);
    // Drops the object's timer entries without calling Kill on them, unlike RemoveTween.
    std::erase_if(timeloadings, [&](const DataTimeLoading& t) { return t.Onwer && t.Onwer.Get() == obj; });
}

}  // namespace game
