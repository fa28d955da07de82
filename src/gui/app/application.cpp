#include "gui/app/application.h"

#include "core/platform/formats.h"
#include "core/platform/programfolder.h"
#include "gui/services/dialogs.h"

#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <exception>

VersalioApplication::VersalioApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Versalio"));
    setApplicationVersion(QStringLiteral(VERSALIO_VERSION));
    // Only the program's own code ends it.
    setQuitOnLastWindowClosed(false);
    // Set once, before any window exists: how a date or an amount reads never
    // depends on which windows were created.
    SetProgramFormatSettings();
    auto* translator = new QTranslator(this);
    if (translator->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
}

bool VersalioApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        Dialogs::Error(nullptr,
                       QStringLiteral("Si è verificato un errore imprevisto:\n\n%1").arg(QString::fromUtf8(e.what())));
    } catch (...) {
        Dialogs::Error(nullptr, QStringLiteral("Si è verificato un errore imprevisto."));
    }
    return false;
}

// A folder whose name the program cannot hold as text would refuse every file
// in it, the password file first: one clear word at start beats a program
// that opens and then fails at each step.
bool ProgramFolderUsable()
{
    if (ProgramFolderNameUsable())
        return true;
    QString folder = QDir::toNativeSeparators(ProgramFolder());
    if (folder.size() > 1)
        folder.chop(1);
    Dialogs::Plain(nullptr, QStringLiteral("Attenzione: il percorso della cartella del programma (%1) contiene "
                                           "caratteri non validi e il programma non può usarne i file. Cambiare il "
                                           "nome della cartella che li contiene, ad esempio togliendo le lettere "
                                           "accentate, e avviare di nuovo il programma.")
                                .arg(folder));
    return false;
}
