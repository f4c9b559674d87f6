#pragma once

#include <functional>
#include <set>

#include "engine/scene/Component.h"
#include "engine/text/Caption.h"

class Label;
class Picture;

/// Brings the content catalogue up to date, fetches the listed scenes and cars ahead of need, and then loads scenes by
/// key, one at a time. There is one for the whole run.
class SceneLoader : public Component {
public:
    static inline Event<> OnPreloadComplete;

    std::string firstSceneToLoad = "Splash";  ///< empty for none
    std::vector<std::string> sceneKeys{"Splash", "Garage"};
    std::vector<std::string> carKeys;
    bool preloadOnStart = true;
    bool showDetailedLogs = true;

    Ref<Object> loadingScreenPanel;
    Ref<Label> loadingText;
    Ref<Label> assetNameText;

    /// What a player calls the content of a key, for the download strip; without it the strip shows the key.
    std::function<Caption(const std::string& key)> displayNameOf;
    Ref<Picture> loadingBarFiller;

    static SceneLoader* Instance();
    static bool IsPreloadComplete();

    /// Refused while a load runs.
    void LoadScene(const std::string& key);

    void UpdateDownloadProgress(float progress, const std::string& assetName);
    void UpdateOverallProgress(int current, int total);
    void UpdateAssetName(const std::string& assetName);
    void UpdateOverallBar(float progress);

private:
    void OnCreate() override;
    void OnStart() override;

    Routine Initialize();
    Routine RefreshCatalog();
    Routine Preload();
    Routine LoadSceneRoutine(std::string key);
    Routine CheckAndDownloadScene(std::string key);
    void LogDetail(std::string_view message) const;

    bool isLoadingScene = false;
    std::set<std::string> downloadedScenes;
};
