#pragma once
#include <QString>
#include <optional>

// The checks of a card's tax code, VAT number, credit-card number and IBAN,
// and what the check windows say about a value. They only inform: nothing is
// corrected or stored.

// True when every character is a digit 0-9; true also for the empty text.
bool IsStrANumber(const QString& s);

// An Italian tax code of exactly 16 characters, already upper-cased: true when
// the 16th is the check letter of the first fifteen. A character the official
// tables give no weight to (below '0' or above 'Z') makes the code wrong.
bool CheckCF(const QString& s);

// An Italian VAT number: eleven digits, the last one the check digit.
bool CheckPIVA(const QString& s);
// The VAT office that a three-digit code (digits 8 to 10 of the number)
// names, empty when the code is not one of the offices.
QString UfficioIva(const QString& code);

// The Luhn check on the digits among the first 20 characters: 0 when it
// fails (also without digits), otherwise the first digit minus 2.
int Vc(const QString& s);
// The card type that a result of Vc names, for code 1 by the first two
// characters of the trimmed number; nothing when no type is named.
std::optional<QString> CardType(int code, const QString& trimmed);

// ISO 13616 check digits: true when the text without its blanks gives the
// remainder 1. A text left with fewer than five characters once its blanks
// and its first "IBAN" are gone holds no IBAN and is wrong.
bool CheckIBAN(const QString& s);
// The remainder modulo 97 of the rearranged IBAN, worked out nine digits at a
// time; 0 when a piece is not a number.
int CalculateDigits(const QString& s);
// Every letter A-Z replaced by its number 10-35.
QString ChangeAlpha(const QString& s);

// What "Controlla" shows for the text of a check window's edit: a warning
// that keeps the window open, or a verdict after which it closes.
struct CheckVerdict {
    enum Kind { Retry, Valid, Invalid };
    Kind kind;
    QString text;
};
CheckVerdict CodFiscVerdict(const QString& text);
CheckVerdict PartitaIvaVerdict(const QString& text);
CheckVerdict CartaVerdict(const QString& text);
CheckVerdict IbanVerdict(const QString& text);
