#pragma once
#include <QString>

// The folder of the running executable, with its trailing separator: where
// the archives, the password file, the settings and the manual live.
QString ProgramFolder();
// Tests point the program at a fresh folder; an empty text restores the real one.
void SetProgramFolderForTests(const QString& folder);
