// The bundle's string tables: "Game" (product names, data folder name) and
// the localized table of the user's language (language code, alert texts).
// Both are UTF-8 files of "key = value" lines in the resource folder beside
// the executable: resources/Game.strings and resources/<lang>.strings.
#pragma once

#include <string>

namespace MacResources {

// The key itself when the table lacks it.
std::string GetGameStringCopy(const char* key);
std::string GetLocalizedStringCopy(const char* key);
bool GetGameString(const char* key, char* buffer, short size);
bool GetLocalizedString(const char* key, char* buffer, long size);
// Length-prefixed forms: true when the text fits in 255 bytes.
bool GetGameString(const char* key, unsigned char* buffer);
bool GetLocalizedString(const char* key, unsigned char* buffer);
// UTF-16 text of at most bytes / 2 - 1 units and a terminating 0 unit
// (characters outside the basic plane become blanks); true unless the
// buffer cannot hold the terminator.
bool GetLocalizedString(const char* key, unsigned short* buffer, long bytes);

const char* GetProductFamily();
const char* GetProductName();
const char* GetShortProductName();
const char* GetDataFolderName();
const char* GetLanguage();
// 1 French, 2 German, anything else the US layout.
int GetLanguageCode();

const char* GetNoQuickTimeError();
const char* GetNeedsNewerOSError();
const char* GetCantRunFromDiscError();
const char* GetMissingDataFolderError();
const char* GetQuitConfirmPrompt();
const char* GetLocateOldAppPrompt();
const char* GetNeeds32BitError();
const char* GetMultipleInstanceError();

// Replaces the placeholders %s (or %@, or %1$s ...) of a text with the given
// arguments in order, never interpreting the text as a format.
std::string Substitute(const std::string& text, const std::string* args, int count);

// The resource folder (tests point it elsewhere) and the language chosen
// from the locale ("en", "de", "fr").
void SetResourceFolder(const std::string& folder);
std::string ResourceFolder();
std::string LanguageFromLocale();
// Forgets every cached string (tests).
void ResetCaches();

}  // namespace MacResources
