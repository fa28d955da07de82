#pragma once
#include <QString>
#include <functional>

// The texts of the slip window's edits that a print reads, as they stand at
// the moment of printing (saved or not).
struct SlipValues {
    QString impLettere;
    QString centLettere;
    QString importo;
    QString cents;
    QString ccp;
    QString intestatario;
    QString indirizzoInt;
    QString causale01;
    QString causale02;
    QString esecutore;
    QString indirizzoRes;
    QString capRes;
    QString comuneRes;
};

// Where a printing window reads the values when it prints: the slip window
// hands it its edits when it opens the window.
using SlipValuesSource = std::function<SlipValues()>;
