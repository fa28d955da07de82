#pragma once
#include <QString>

// The folder of the running executable, with its trailing separator: where
// the archives, the password file, the settings and the manual live.
QString ProgramFolder();
// Whether the program's files can be reached under the folder's name: not
// where its path holds bytes that are no UTF-8, which the text for it has
// lost (fileio::NameSurvivesText), so that every file there would be refused,
// nor where the folder cannot be found at all.
bool ProgramFolderNameUsable();
// Tests point the program at a fresh folder; an empty text restores the real one.
void SetProgramFolderForTests(const QString& folder);
