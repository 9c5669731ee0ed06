#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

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

// The locale texts in English and the light theme; run after writeConfigPack.
void useEnglishLightMode();

} // namespace sl::test
