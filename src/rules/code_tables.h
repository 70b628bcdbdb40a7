/*
 * Holds the codes that rules test invoice fields against, as constant tables, and one lookup that
 * walks a table entry by entry. A rule hands a field's text and a table to `Consta` and reads the
 * answer as membership; whether a match condemns an item or excuses it is up to the rule. The
 * order of entries makes no difference. Several tables are near copies of one another, so a code
 * added to one may concern its neighbour too.
 */
#pragma once

#include <algorithm>
#include <span>
#include <string_view>

#include "platform/text.h"

namespace kzr {

using TTabelaDeCodigos = std::span<const std::string_view>;

/// Whatever the letter case, and otherwise exactly: "010" is not "10".
inline bool Consta(std::string_view codigo, TTabelaDeCodigos tabela) {
    // An empty code, which is how an absent field reads, matches nothing, since no table here has
    // an empty entry.
    return std::ranges::any_of(tabela, [&](std::string_view entrada) {
        // The projection applies to `codigo` alone: "sp" finds "SP", but an entry written in small
        // letters would never be found, so letters in the tables must be capitals.
        return std::ranges::equal(codigo, entrada, {}, [](char c) { return Maiuscula(c); });
    });
}

// Returns
inline constexpr std::string_view kCFOPsDevolucao[] = {
    "1201", "1202", "1203", "1204", "1208", "1209", "1410", "1411", "1503", "1504", "1505", "1506", "1553",
    "1660", "1661", "1662", "1918", "1919", "2201", "2202", "2203", "2204", "2208", "2209", "2410", "2411",
    "2503", "2504", "2505", "2506", "2553", "2660", "2661", "2662", "2918", "2919", "3201", "3202", "3211",
    "3503", "3553", "5201", "5202", "5208", "5209", "5210", "5410", "5411", "5412", "5413", "5503", "5553",
    "5555", "5556", "5660", "5661", "5662", "5918", "5919", "5921", "6201", "6202", "6208", "6209", "6210",
    "6410", "6411", "6412", "6413", "6503", "6553", "6555", "6556", "6660", "6661", "6662", "6918", "6919",
    "6921", "7201", "7202", "7210", "7211", "7553", "7556"};
// Each of these codes is also in the table above.
inline constexpr std::string_view kCFOPsDevolucaoSemReferencia[] = {"1201", "1202", "1410", "1411", "5921", "6921"};

// Foreign trade
inline constexpr std::string_view kCFOPsImportacaoSemDI[] = {"3201", "3202", "3503", "3553"};
inline constexpr std::string_view kCFOPsImportacaoSemIPI[] = {"3202", "3211", "3503", "3553", "3949"};
// Lacks the 3949 of the IPI table; unlike the DI table, it has 3211 and not 3201.
inline constexpr std::string_view kCFOPsImportacaoSemII[] = {"3202", "3211", "3503", "3553"};
inline constexpr std::string_view kCFOPsDrawbackImportacao[] = {"3127", "3211"};
inline constexpr std::string_view kCFOPsDrawbackExportacao[] = {"7127", "7211"};
inline constexpr std::string_view kCFOPsExportacaoIndireta[] = {"3503", "7501"};

// Fuel
inline constexpr std::string_view kCFOPsCombustivel[] = {
    "1651", "1652", "1653", "1658", "1659", "1660", "1661", "1662", "1663", "1664", "2651", "2652",
    "2653", "2658", "2659", "2660", "2661", "2662", "2663", "2664", "3651", "3652", "3653", "5651",
    "5652", "5653", "5654", "5655", "5656", "5657", "5658", "5659", "5660", "5661", "5662", "5663",
    "5664", "5665", "5666", "5667", "6651", "6652", "6653", "6654", "6655", "6656", "6657", "6658",
    "6659", "6660", "6661", "6662", "6663", "6664", "6665", "6666", "6667", "7651", "7654", "7667"};
// The fuel codes above without 3651 to 3653 and without those ending in 663, 664 or 665: 5662 is
// in both tables, 5664 only in the first.
inline constexpr std::string_view kCFOPsCombustivelTransporte[] = {
    "1651", "1652", "1653", "1658", "1659", "1660", "1661", "1662", "2651", "2652", "2653", "2658",
    "2659", "2660", "2661", "2662", "5651", "5652", "5653", "5654", "5655", "5656", "5657", "5658",
    "5659", "5660", "5661", "5662", "5666", "5667", "6651", "6652", "6653", "6654", "6655", "6656",
    "6657", "6658", "6659", "6660", "6661", "6662", "6666", "6667", "7651", "7654", "7667"};

// The Manaus free-trade zone, in technical notes 2012.003 and 2013.005
inline constexpr std::string_view kCFOPsIsencaoZFM33[] = {
    "1203", "1204", "1208", "1209", "2203", "2204", "2208", "2209", "5109", "5110", "5151",
    "5152", "5658", "6109", "6110", "6122", "6123", "6151", "6152", "6910", "5910", "5120",
    "5651", "5652", "5654", "5655", "5658", "5659", "5910", "6120", "6658", "6659", "6910"};
// Against the table above, this one gains 6651, 6652, 6654 and 6655 and loses 5910 and 6910, so
// the two are not interchangeable.
inline constexpr std::string_view kCFOPsIsencaoZFM[] = {"1203", "1204", "1208", "1209", "2203", "2204", "2208", "2209",
                                                        "5109", "5110", "5120", "5151", "5152", "5651", "5652", "5654",
                                                        "5655", "5658", "5659", "6109", "6110", "6120", "6122", "6123",
                                                        "6151", "6152", "6651", "6652", "6654", "6655", "6658", "6659"};

// ICMS
inline constexpr std::string_view kCSTsTributados[] = {"00", "10", "20", "70", "90"};
// The taxed codes above, plus 51.
inline constexpr std::string_view kCSTsCalculoICMS[] = {"00", "10", "20", "51", "70", "90"};
inline constexpr std::string_view kCSTsDesoneracao[] = {"20", "30", "40", "70", "90"};
// TkzrNFeN23_10_NT003_2015 looks for a CEST on items with one of these codes or one of the CSOSN
// codes below.
inline constexpr std::string_view kCSTsComST[] = {"10", "30", "60", "70", "90"};
inline constexpr std::string_view kCSOSNsComST[] = {"201", "202", "203", "500", "900"};

// Imported goods, and the exceptions to their rate of 4%
inline constexpr std::string_view kOrigensImportacao3[] = {"1", "2", "3"};
// Adds origin 8 to the table above. From July 2016, origin 8 at 4% passes
// TkzrNFeNA09_10_NT003_2015, while at 7% or 12% it breaks TkzrNFeNA09_20_NT003_2015.
inline constexpr std::string_view kOrigensImportacao[] = {"1", "2", "3", "8"};
inline constexpr std::string_view kCFOPsGN16Excecao1[] = {"6929"};
inline constexpr std::string_view kCFOPsGN16Excecao2[] = {"6107", "6108"};
inline constexpr std::string_view kCFOPsGN16Excecao3[] = {
    "6201", "6202", "6208", "6209", "6210", "6410", "6411", "6412", "6413", "6503",
    "6553", "6555", "6556", "6660", "6661", "6662", "6664", "6665", "6902", "6903",
    "6906", "6907", "6909", "6913", "6916", "6918", "6919", "6921", "6925"};
// destination_icms.cpp compares tpOp_J02 with the same two values but spells them out, so a change
// here does not reach it.
inline constexpr std::string_view kTpOpGN16Excecao[] = {"2", "3"};
// The same six codes close kProdutosANPExcecao, which repeats them, so a change meant for both has
// to be made twice.
inline constexpr std::string_view kProdutosANPGN16Excecao[] = {"220101003", "220101004", "220101002",
                                                               "220101001", "220101005", "220101006"};

// The destination state's share, and recipients who pay no ICMS
inline constexpr std::string_view kUFsSulSudesteSemES[] = {"SP", "RJ", "PR", "MG", "RS", "SC"};
// ES stands here and not in the table above, which sets the limit in TkzrNFeN16_20_NT003_2015: SP
// to ES may reach 7%, ES to BA 12%.
inline constexpr std::string_view kUFsNorteNordesteES[] = {"AM", "RR", "AP", "PA", "TO", "RO", "AC", "MA", "PI",
                                                           "CE", "RN", "PE", "PB", "SE", "AL", "BA", "ES"};
inline constexpr std::string_view kUFsSemContribuinteIsento[] = {"AM", "BA", "CE", "GO", "MG", "MS",
                                                                 "MT", "PE", "RN", "SE", "SP"};
// An item with one of these codes may go without group NA, and on an incoming return its
// pICMSInter_NA09 is not checked.
inline constexpr std::string_view kCFOPsExcecaoNT2015_003[] = {
    "1414", "1415", "1451", "1452", "1554", "1664", "1902", "1903", "1904", "1906", "1907", "1909", "1913",
    "1914", "1916", "1921", "1925", "2414", "2415", "2554", "2664", "2902", "2903", "2904", "2906", "2907",
    "2909", "2913", "2914", "2916", "2921", "2925", "5664", "5665", "5902", "5903", "5906", "5907", "5909",
    "5913", "5916", "5925", "6664", "6665", "6902", "6903", "6906", "6907", "6909", "6913", "6916", "6925"};
// Works both ways: an item with one of these products needs no group NA, and breaks
// TkzrNFeNA01_30_NT003_2015 if it has one.
inline constexpr std::string_view kProdutosANPExcecao[] = {
    "820101001", "820101010", "810102001", "810102004", "810102002", "810102003", "810101002", "810101001",
    "810101003", "220101003", "220101004", "220101002", "220101001", "220101005", "220101006"};
inline constexpr std::string_view kCSTsNaoContribuinte[] = {"00", "20", "40", "41", "60"};
inline constexpr std::string_view kCSOSNsNaoContribuinte[] = {"102", "103", "300", "400", "500"};
// With 5915, CST 50 passes TkzrNFeN12_80_NT003_2015, but 51 is still refused.
inline constexpr std::string_view kCFOPsExcecaoNaoContribuinte[] = {"5915", "5916", "6915", "6916", "5912", "5913"};

}  // namespace kzr
