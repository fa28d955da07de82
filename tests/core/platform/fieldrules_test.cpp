/*
 * Checks what Taken makes of a field's old and new text under rules that differ in room, digits,
 * key-release rewrite and unruly mode. Each table row gives the result, or a refusal, and where
 * the caret ends up. A refused change yields no value. A cut keeps only as much of the insertion
 * as the room allows. A fit drops the characters the rule does not take and rewrites the rest.
 */
#include "core/platform/fieldrules.h"

#include <gtest/gtest.h>

// What a field takes of a change the user makes, by how its rule treats a
// change that would break it.
TEST(FieldRules, AChangeThatBreaksTheRuleIsCutRefusedOrFitted)
{
    // Name, the second rewrite and the next field are the same in every rule, so each rule differs
    // only in these four arguments.
    const auto rule = [](int room, bool digits, Rewrite onKeyUp, Unruly unruly) {
        return FieldRule{QStringLiteral("txt"), room, digits, onKeyUp, Rewrite::None, QStringLiteral("next"), unruly};
    };
    const FieldRule cut = rule(4, true, Rewrite::None, Unruly::Cut);
    const FieldRule cutText = rule(6, false, Rewrite::Upper, Unruly::Cut);
    const FieldRule fit = rule(6, true, Rewrite::None, Unruly::Fit);
    const FieldRule fitText = rule(6, false, Rewrite::TrimUpper, Unruly::Fit);
    // Worked case "cut: pasted in the middle": "23456" goes between 1 and 9, and room 4 minus the
    // 2 characters already there keeps only "23". That gives "1239", with the caret after the kept
    // "3" at 3.
    const struct {
        const char* name;
        const FieldRule& rule;
        const char* before;
        const char* after;
        const char* taken; // nullptr: refused
        int caret;         // where the caret stands after a cut or a fit; -1 when it is left alone
    } cases[] = {
        {"cut: within the rule", cut, "12", "123", "123", -1},
        {"cut: too long, the insertion is cut", cut, "1", "12345", "1234", 4},
        {"cut: pasted in the middle", cut, "19", "1234569", "1239", 3},
        {"cut: a letter refuses it all", cut, "", "12a", nullptr, -1},
        {"cut: a full field takes nothing more", cut, "1234", "12345", nullptr, -1},
        {"cut: no rewrite", cutText, "", "abcdefgh", "abcdef", 6},
        {"fit: other characters left out", fit, "", "IT 0111-46", "011146", 6},
        {"fit: rewritten as after a key release", fitText, "", "  ab cd  ", "AB CD", 5},
        {"fit: within the rule it is still rewritten", fitText, "A", "Ab", "AB", 2},
        {"fit: nothing of the insertion fits", fit, "123456", "1234567", nullptr, -1},
        {"fit: only letters", fit, "12", "12ab", nullptr, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at -1, so a case expecting -1 passes only if Taken leaves the caret untouched.
        int caret = -1;
        const std::optional<QString> taken =
            Taken(c.rule, QString::fromUtf8(c.before), QString::fromUtf8(c.after), caret);
        // For a refusal only the missing value is checked; the caret is not compared.
        if (!c.taken) {
            EXPECT_FALSE(taken.has_value()) << taken.value_or(QString()).toStdString();
            continue;
        }
        ASSERT_TRUE(taken.has_value());
        EXPECT_EQ(*taken, QString::fromUtf8(c.taken));
        EXPECT_EQ(caret, c.caret);
    }
}
