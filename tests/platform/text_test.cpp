/*
 * Checks the text, number and date helpers at their edges: multi-byte characters, empty pieces,
 * malformed input and values just out of range. Bad input is reported in two ways, which the tests
 * keep apart: the parsers return an empty result, while formatting, UTF-16 decoding and arithmetic
 * throw EConvertError.
 */
#include "platform/text.h"

#include "platform/clock.h"
#include "platform/decimal.h"
#include "platform/encoding.h"
#include "platform/format.h"
#include "support/sandbox.h"

namespace kzr::testes {
namespace {

using testing::ElementsAre;

TEST(Text, LengthsAndCutsCountCharacters) {
    EXPECT_EQ(Comprimento("ação"), 4);
    // Positions start at 1 and count characters, not bytes: "ação" has 4 characters in 6 bytes. A
    // count past the end is cut short, and a start past the end gives an empty text.
    EXPECT_EQ(Copiar("ação", 2, 2), "çã");
    EXPECT_EQ(Copiar("ação", 4, 9), "o");
    EXPECT_EQ(Copiar("ação", 9, 1), "");
}

TEST(Text, SplitsKeepEmptyPieces) {
    EXPECT_THAT(Dividir("a.b.", "."), ElementsAre("a", "b", ""));
    // CRLF, LF and a lone CR each end one line, and an ending at the very end adds no empty line.
    EXPECT_THAT(Linhas("a\r\n\nb\rc\n"), ElementsAre("a", "", "b", "c"));
}

TEST(Text, FindsTagsAtEitherEnd) {
    EXPECT_EQ(Achar("<a>a></a>", "<a>"), 0);
    EXPECT_EQ(Achar("<a>a></a>", "</a>"), 5);
    EXPECT_EQ(Achar("<a>a></a>", "<a>", 1), std::string_view::npos);
}

TEST(Text, IntegersAreWholeAndInRange) {
    EXPECT_EQ(ParaInteiro(" +12"), 12);
    // The last text is one more than the largest signed 32-bit integer.
    for (const auto* texto : {"", "1x", "1.0", "+-1", "2147483648"}) EXPECT_FALSE(ParaInteiro(texto)) << texto;
}

TEST(Format, FillsPlacesAndNeverReadsValuesAsFormats) {
    // The "%s" inside an argument is copied as it stands, 7 is padded to "07", and the argument
    // left over is ignored; too few arguments, or a lone "%" at the end, throw.
    EXPECT_EQ(Format("ID%s%2.2d %d%%", "100%s", 7, -5, "left over"), "ID100%s07 -5%");
    EXPECT_THROW(Format("%s %s", "one"), EConvertError);
    EXPECT_THROW(Format("100%", "one"), EConvertError);
}

TEST(Encoding, ReadsUtf8ElseWindows1252) {
    EXPECT_EQ(DecodificarTexto("\xEF\xBB\xBF"
                               "ação"),
              "ação");
    EXPECT_EQ(DecodificarTexto("a\xE7\xE3o \x96 \x80"), "ação – €");
    EXPECT_EQ(ParaWindows1252("ç–😀"), "\xE7\x96?");
    // In turn: an overlong form, an encoded surrogate, a sequence cut short and a code point above
    // U+10FFFF.
    for (const auto* bytes : {"\xC0\xBC", "\xED\xA0\x80", "\xE2\x82", "\xF4\x90\x80\x80"}) EXPECT_FALSE(EhUtf8(bytes));
}

TEST(Encoding, Utf16GoesBothWaysAndRefusesLoneSurrogates) {
    EXPECT_EQ(DeUtf16(u"São 😀!"), "São 😀!");
    // Going to UTF-16 a bad byte becomes U+FFFD, whereas a lone surrogate coming back throws.
    EXPECT_EQ(ParaUtf16("São 😀!\xFF"), u"São 😀!\uFFFD");
    for (const auto* texto : {u"a\xD83D", u"\xDE00\xDE00", u"\xD83Dz"}) EXPECT_THROW(DeUtf16(texto), EConvertError);
}

TEST(Encoding, RemovesAllAccentsOrThoseListed) {
    EXPECT_EQ(RemoverAcentos("AÇÃO nº 1 – ü"), "ACAO no 1 – u");
    EXPECT_EQ(RemoverAcentosCaracteres("ação é", "çã"), "acao é");
}

TEST(Decimal, IsExact) {
    const auto d = TDecimal::Ler;
    EXPECT_EQ(d("0.1") + d("0.2"), d("0.30"));
    EXPECT_EQ((d("1") - d("1000000000.01")).Texto(), "-999999999.01");
    // The product keeps all 14 decimals: 10^22 − 10^7 − 10 + 10^−14.
    EXPECT_EQ((d("99999999999.9999") * d("99999999999.9999999999")).Texto(), "9999999999999989999990.00000000000001");
    EXPECT_EQ((d("-2") / d("3")).Texto(4), "-0.6667");
    EXPECT_EQ(d("999.995").Texto(2), "1000.00");
    // A negative value that rounds to zero must lose its sign.
    EXPECT_EQ(d("-0.004").Texto(2), "0.00");
    EXPECT_LT(d("-2"), d("-1.5"));
    EXPECT_THROW(d("1") / 0, EConvertError);
    EXPECT_THROW(d("1000000000000000000") * d("1000000000000000000"), EConvertError);
    for (const auto* texto : {"", ".", "1,5", "1.2.3", "1e3"}) EXPECT_FALSE(TDecimal::TentarLer(texto)) << texto;
}

TEST(Clock, ReadsBrazilianAndXmlDates) {
    const std::pair<const char*, const char*> casos[] = {
        {"5/3/2026", "05/03/2026 00:00:00"},
        {"31/01/2024 10:20", "31/01/2024 10:20:00"},
        {"2024-02-29T23:59:58-03:00", "29/02/2024 23:59:58"},
        {"2025-02-29", ""},
        {"2024-01-31T24:00:00", ""},
        {"2024-01-31 ontem", ""},
    };
    // An empty expected text means that the date must be refused. The offset is dropped without
    // shifting the time: 23:59:58-03:00 stays 23:59:58.
    for (const auto& [texto, esperado] : casos) {
        const auto lida = LerDataHora(texto);
        EXPECT_EQ(lida ? FormatDateTime("dd/mm/yyyy hh:nn:ss", *lida) : "", esperado) << texto;
    }
}

}  // namespace
}  // namespace kzr::testes
