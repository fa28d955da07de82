/*
 * Reads and writes the print margins of each slip model in the program's ini file, and turns the
 * texts the user edits into numbers. Loading and storing each open the file afresh and write it
 * back whole.
 */
#include "core/printing/calibration.h"

#include "core/platform/formats.h"
#include "core/platform/inifile.h"
#include "core/platform/programfolder.h"
#include "core/platform/text.h"

QString CalibrationSection(SlipModel model)
{
    return model == SlipModel::Bis ? QStringLiteral("Margini Stampa CH8 Bis")
                                   : QStringLiteral("Margini Stampa CH8 Ter");
}

QString SettingsPath()
{
    return ProgramFolder() + QStringLiteral("Versalio.ini");
}

void LoadCalibration(SlipModel model, CalibrationTexts& values)
{
    // Starting from the defaults means that nothing from an earlier load remains if the read fails
    // partway.
    values = CalibrationTexts{};
    IniFile ini(SettingsPath());
    const QString section = CalibrationSection(model);
    values.top = ini.ReadString(section, kTopKey);
    values.left = ini.ReadString(section, kLeftKey);
    if (Trim(values.top).isEmpty())
        values.top = QStringLiteral("0");
    if (Trim(values.left).isEmpty())
        values.left = QStringLiteral("0");
    ini.UpdateFile();
}

void StoreCalibration(SlipModel model, const QString& key, const QString& value)
{
    IniFile ini(SettingsPath());
    ini.WriteString(CalibrationSection(model), key, Trim(value));
    ini.UpdateFile();
}

std::optional<QString> StepCalibration(const QString& text, int delta)
{
    const std::optional<long long> value = StrToInt(text);
    if (!value)
        return std::nullopt;
    // Example: "12" with delta -1 gives "11".
    return QString::number(*value + delta);
}

std::optional<double> CalibrationMillimetres(const QString& text)
{
    return StrToFloat(text);
}
