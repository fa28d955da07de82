#pragma once
#include <QString>
#include <optional>

// The position calibration for printing on the blank forms, kept per model in
// Versalio.ini in the program's folder: whole millimetres as decimal text.

enum class SlipModel { Bis, Ter };

QString CalibrationSection(SlipModel model);
inline const QString kTopKey = QStringLiteral("Superiore");
inline const QString kLeftKey = QStringLiteral("Sinistro");
QString SettingsPath();

struct CalibrationTexts {
    QString top = QStringLiteral("0");
    QString left = QStringLiteral("0");
};

// Reads the model's values into `values` (an absent or blank value shows as
// "0") and writes the file back unchanged, creating it when missing. Raises
// IoError when the file cannot be read or written back; what could be read is
// in `values` by then.
void LoadCalibration(SlipModel model, CalibrationTexts& values);
// Stores one key (kTopKey or kLeftKey) of the model's section, trimmed, and
// writes the whole file back; the other keys and sections keep their values.
// Raises IoError.
void StoreCalibration(SlipModel model, const QString& key, const QString& value);

// The + and − buttons: the text read as a whole number, moved by delta;
// nothing when the text is not a whole number.
std::optional<QString> StepCalibration(const QString& text, int delta);
// The margin for the blank-form print: a decimal number with the program's
// decimal comma; nothing when the text is not a number.
std::optional<double> CalibrationMillimetres(const QString& text);
