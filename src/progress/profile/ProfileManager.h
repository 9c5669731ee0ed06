#pragma once
// The player's own counters: level reached, classic wins per difficulty, hints, the interstitial
// count, the profile's birth, the auto-check switch and the endless run in progress. Every setter
// writes its key through at once; the record is the read cache.
//
// Analytics sits in a layer above this one: the two events the profile raises go to
// Seams::analytics().
#include <string>

#include "foundation/core/Singleton.h"

namespace sl {

class ProfileManager : public Singleton<ProfileManager> {
public:
    class ProfileData {
    public:
        int _curLevel = 1;
        int _easyLv = 0;
        int _mediumLv = 0;
        int _hardLv = 0;
        int _expertLv = 0;
        int _reviveTimes = 0;
        int _hintCount = 0;
        int _rateUsLevel = 5;
        int _lastLoginDay = -1;
        int _adsPopTimes = 0;
        int _createDay = 0;
        std::string _createTime;
        int _autoCheck = 1;
        int _endlessLife = 0;
        int _endlessStage = 0;
        int _endlessScore = 0;
    };

    const int intervalAds = 3;
    int rateUsShow1 = 5;
    int rateUsShow2 = 25;
    int rateUsShow3 = 55;
    std::string projectVersionMd5;

    // --- start-up ---
    void initDataFromLocal();
    void initAdsPopTimes();

    // --- levels ---
    int getCurLevel() const { return _profileData._curLevel; }
    void addCurLevel();
    int getLevelByDifficult(int difficult) const;
    // The value the "level_complete" event carries as the difficulty level.
    int addLevelByDifficult(int difficult);
    void debugSetLevelByDifficult(int difficult, int level);

    // --- hints ---
    int getHintCount() const { return _profileData._hintCount; }
    void addHintCount(int count, const std::string& reason, const std::string& param);

    // --- endless run ---
    int getLifeCount() const { return _profileData._endlessLife; }
    void setLifeCount(int count);
    void costLife(int count);
    int getEndlessStage() const { return _profileData._endlessStage; }
    void setEndlessStage(int stage);
    void addEndlessStage(int delta) { setEndlessStage(_profileData._endlessStage + delta); }
    int getEndlessScore() const { return _profileData._endlessScore; }
    void setEndlessScore(int score);
    void addEndlessScore(int points) { setEndlessScore(_profileData._endlessScore + points); }
    void endlessNewGame();
    void endlessClearCurData();

    // --- switches ---
    bool getAutoCheck() const { return _profileData._autoCheck == 1; }
    void switchAutoCheck();
    void switchAutoSubmit();
    bool getRemoveAdFlag() const;
    void setRmoveAdFlag();

    // --- ads ---
    int getAdsPopTimes() const { return _profileData._adsPopTimes; }
    void setAdsPopTimes(int times);

    // --- profile age ---
    int getCreateDay() const { return _profileData._createDay; }
    const std::string& getCreateTime() const { return _profileData._createTime; }

    // --- offered without callers ---
    int getReviveTimes() const { return _profileData._reviveTimes; }
    void setReviveTimes();
    void initReviveTimes();
    int getlastLoginDay() const { return _profileData._lastLoginDay; }
    void setLastLoginDay(int day);
    int getRateusLevel() const { return _profileData._rateUsLevel; }
    void setRateusLevel(int level);
    // The whole record as one JSON object in the log.
    void updateProfile() const;

    const ProfileData& data() const { return _profileData; }

private:
    friend class Singleton<ProfileManager>;
    ProfileManager() = default;

    int* counterOf(int difficult);

    ProfileData _profileData;
};

} // namespace sl
