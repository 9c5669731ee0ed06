#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace sl {
class ComponentRegistry;
}

namespace sl::test {

// Set-up shared by the board fixtures: they all play against the packed layouts, as the app does.

// Pack path (relative to the data folder) -> layout name -> layout JSON.
using LayoutSet = std::map<std::string, std::map<std::string, std::string>>;

std::string readFile(const std::filesystem::path& p);

// The pack a layout folder goes to, as the pack tool decides it: its _pack.json, else the folder name.
std::string packOf(const std::filesystem::path& dir);

// Every folder under assets/layouts/ui.
std::vector<std::filesystem::path> uiLayoutFolders();

// The layouts of the given folders, grouped by packOf; the _pack.json markers are not layouts.
LayoutSet readLayouts(const std::vector<std::filesystem::path>& folders);

bool writeLayoutPacks(const std::filesystem::path& dataDir, const LayoutSet& packs, std::string* err);
bool writeLayoutPacks(const std::filesystem::path& dataDir, const std::vector<std::filesystem::path>& folders,
                      std::string* err);

// Config/configs.ab holding locale_en, so the locale texts load from the data folder.
bool writeConfigPack(const std::filesystem::path& dataDir, std::string* err = nullptr);

// Fresh locale and table state in English, light theme; run after writeConfigPack.
void useEnglishLightMode();

// The component types the board's layouts name, from engine up to the game screens.
void registerFixtureComponents(ComponentRegistry& reg);

// Drops the singletons an earlier test may have left behind.
void releaseSharedManagers();

} // namespace sl::test
