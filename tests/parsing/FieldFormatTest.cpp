/*
 * Tests TFieldFormat, which classifies a field's format text as no format, a date notation or a
 * number picture, and refuses anything else. Problem returns an empty message exactly when Parse
 * accepts the text. A parsed number picture then turns text written with its own grouping and
 * decimal separators into a plain number written with the separator the caller asks for.
 */
#include "parsing/UFieldFormat.h"
#include "platform/UExceptions.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

using TKind = TFieldFormat::TKind;

TEST(FieldFormat, TellsDateNotationsFromNumberPicturesAndRefusesTheRest) {
    const struct {
        const char *Text;
        // Kind is only checked for accepted texts. Blank text is accepted with kind None, not
        // refused.
        TKind Kind; // None with Refused: no format at all
        bool Refused;
    } cases[] = {
        {"", TKind::None, false},
        {"  ", TKind::None, false},
        {"yyyy-mm-dd", TKind::Date, false},
        {"dd.mm.yyyy hh24:mi:ss", TKind::Date, false},
        {"mon dd, yyyy", TKind::Date, false},
        {"#,##0.00", TKind::Number, false},
        {"0", TKind::Number, false},
        {"#.##0,00", TKind::Number, false},
        {"dollars", TKind::None, true},
        {"yyyy-mm-dd;x", TKind::None, true},
        {"#|#", TKind::None, true},
        {",.", TKind::None, true},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.Text);
        // Problem and Parse must agree: a non-empty problem text goes with Parse raising
        // EConvertError.
        EXPECT_EQ(TFieldFormat::Problem(text).isEmpty(), !c.Refused) << c.Text;
        if (c.Refused) {
            EXPECT_THROW(TFieldFormat::Parse(text), EConvertError) << c.Text;
            continue;
        }
        EXPECT_EQ(TFieldFormat::Parse(text).Kind(), c.Kind) << c.Text;
    }
}

// The picture decides which mark groups and which is decimal. "#.##0,00" reads "1.234,5" as
// 1234.5. Under "0.###" a comma is not accepted, so "1,5" fails; under "0,###" the comma groups,
// so "1,5" becomes 15. A sign and a bare leading point are accepted, while a leading group mark or
// a lone sign is refused.
TEST(FieldFormat, ReadsNumbersWithThePicturesSeparators) {
    const struct {
        const char *Picture;
        const char *Text;
        const char *Plain; // nullptr: not a number in that picture
    } cases[] = {
        {"#,##0.00", "1,234,567.50", "1234567.50"},
        {"#,##0.00", "-0.5", "-0.5"},
        {"#,##0.00", " 12 ", "12"},
        {"#,##0.00", "+.5", "0.5"},
        {"#.##0,00", "1.234,5", "1234.5"},
        {"#,##0", "1,234", "1234"},
        {"0.###", "1,5", nullptr},
        {"0,###", "1,5", "15"},
        {"#,##0.00", "1.2.3", nullptr},
        {"#,##0.00", "12a", nullptr},
        {"#,##0.00", ",5", nullptr},
        {"#,##0.00", "-", nullptr},
    };
    for (const auto &c : cases) {
        const TFieldFormat format = TFieldFormat::Parse(QString::fromUtf8(c.Picture));
        // The second argument is the decimal separator written into the result, not the one read
        // from the text.
        const std::optional<QString> plain = format.PlainNumber(QString::fromUtf8(c.Text), u'.');
        if (!c.Plain) {
            EXPECT_FALSE(plain.has_value()) << c.Picture << " " << c.Text << " gave " << plain->toStdString();
            continue;
        }
        ASSERT_TRUE(plain.has_value()) << c.Picture << " " << c.Text;
        EXPECT_EQ(*plain, QString::fromUtf8(c.Plain)) << c.Picture << " " << c.Text;
    }
    // The number is handed on with the decimal separator the typing expects.
    EXPECT_EQ(TFieldFormat::Parse(QStringLiteral("#,##0.00")).PlainNumber(u"1,234.5", u','),
              std::optional<QString>(QStringLiteral("1234,5")));
}

} // namespace
