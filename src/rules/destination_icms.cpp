#include "foundation/codes.h"
#include "rules/catalogue.h"
#include "rules/code_tables.h"
#include "rules/terms.h"

// Technical note 2015.003: the destination state's share of the ICMS (group NA), and what came into force with it.
namespace kzr {
namespace {

using namespace std::chrono;

bool AntesDaPartilha(const TNota& nota) { return EmitidaAntesDe(nota, 2016y / 1 / 1); }
/// Most of the note was enforced only half a year after the share began.
bool AntesDaExigencia(const TNota& nota) { return EmitidaAntesDe(nota, 2016y / 7 / 1); }

bool TemPartilha(const TNota& item) { return item.DataSetPreenchido("NA"); }

bool ParaConsumidorDeOutraUF(const TNota& nota) {
    return EhInterestadual(nota) && nota["indFinal_B25a"] == "1" && ParaNaoContribuinte(nota);
}

bool EntregueNaUFDoEmitente(const TNota& nota) { return nota["UF_C12"] == nota["UF_G09"]; }
bool DoSulOuSudeste(const TNota& nota) { return Consta(nota["UF_C12"], kUFsSulSudesteSemES); }
bool ParaNorteOuNordeste(const TNota& nota) { return Consta(nota["UF_E12"], kUFsNorteNordesteES); }

bool Importado(const TNota& item) { return Consta(item["orig_N11"], kOrigensImportacao); }
bool CombustivelExcecao(const TNota& item) { return Consta(item[kProdutoANP], kProdutosANPExcecao); }
/// A vehicle invoiced to its final buyer, or sold to a large consumer.
bool VendaDiretaDeVeiculo(const TNota& item) { return EhUmDe(item["tpOp_J02"], {"2", "3"}); }
bool ConsertoOuDemonstracao(const TNota& item) { return Consta(item["CFOP_I08"], kCFOPsExcecaoNaoContribuinte); }

/// The return of sales made before the share began, which only a reference by key can show.
bool DevolucaoReferenciada2016(const TNota& nota) {
    const auto anterior = [](const TNota& ref) { return ref.Tem(kRefNFe) && ref.Inteiro(kRefNFe, 3, 2) < 16; };
    return EhDevolucao(nota) && nota.Quantos("NREF") > 0 && std::ranges::all_of(nota.Referencias(), anterior);
}

}  // namespace

// Where the group belongs

bool TkzrNFeNA01_20_NT003_2015(const TNota& nota) {
    const auto falta = [](const TNota& item) {
        return !TemPartilha(item) && !item.TemValor("vBC_U02") && !item.Tem("UFST_N24") &&
               !Consta(item["CFOP_I08"], kCFOPsExcecaoNT2015_003) && !CombustivelExcecao(item);
    };
    return !EhEntrada(nota) && ParaConsumidorDeOutraUF(nota) && !AntesDaExigencia(nota) && nota.AlgumItem(falta) &&
           !DevolucaoReferenciada2016(nota) && !EntregueNaUFDoEmitente(nota);
}

bool TkzrNFeNA01_30_NT003_2015(const TNota& nota) {
    const auto sobra = [](const TNota& item) {
        return TemPartilha(item) &&
               (!ParaConsumidorDeOutraUF(item) || item.TemValor("vBC_U02") || CombustivelExcecao(item));
    };
    return !AntesDaPartilha(nota) && nota.AlgumItem(sobra);
}

// The interstate rate: 4% on imports, 7% from the South and Southeast to the North and Northeast, else 12%.

bool TkzrNFeNA09_10_NT003_2015(const TNota& item) {
    return item.Valor("pICMSInter_NA09") == 4 && !Importado(item) && !AntesDaExigencia(item);
}

bool TkzrNFeNA09_20_NT003_2015(const TNota& item) {
    const auto aliquota = item.Valor("pICMSInter_NA09");
    return (aliquota == 7 || aliquota == 12) && Importado(item) && !AntesDaExigencia(item);
}

bool TkzrNFeNA09_30_NT003_2015(const TNota& nota) {
    const auto incompativel = [](const TNota& item) {
        if (!item.TemValor("pICMSInter_NA09")) return false;
        if (EhDevolucao(item) && EhEntrada(item) && Consta(item["CFOP_I08"], kCFOPsExcecaoNT2015_003)) return false;
        const auto aliquota = item.Valor("pICMSInter_NA09");
        if (aliquota == 7) return !DoSulOuSudeste(item) && !ParaNorteOuNordeste(item);
        return aliquota != 4 && aliquota != 12;
    };
    return !AntesDaExigencia(nota) && nota.AlgumItem(incompativel);
}

/// Only the last item counts.
bool TkzrNFeN16_20_NT003_2015(const TNota& nota) {
    if (EntregueNaUFDoEmitente(nota) || ParaNaoContribuinte(nota) || VendaDiretaDeVeiculo(nota) || EhDevolucao(nota) ||
        !CFOPComeca(nota, "6") || Importado(nota)) {
        return false;
    }
    return nota.Valor("pICMSInter_NA09") > (DoSulOuSudeste(nota) && ParaNorteOuNordeste(nota) ? 7 : 12);
}

// The share and the poverty fund

/// The destination's share went from 40% in 2016 to all of it in 2019.
bool TkzrNFeNA11_10_NT003_2015(const TNota& nota) {
    const int ano = static_cast<int>(year_month_day(nota.Data(kEmissao)).year());
    const auto outraParte = [parte = TDecimal(40 + 20 * (ano - 2016))](const TNota& item) {
        return item.TemValor("pICMSInterPart_NA11") && item.Valor("pICMSInterPart_NA11") != parte;
    };
    return ano >= 2016 && ano <= 2019 && nota.AlgumItem(outraParte);
}

bool TkzrNFeNA13_10_NT003_2015(const TNota& nota) {
    const auto difere = [centavo = TDecimal::Ler("0.01")](const TNota& item) {
        if (!TemPartilha(item)) return false;
        const auto calculado = Percentual(item, "vBCUFDest_NA03", "pFCPUFDest_NA05");
        const auto informado = item.Valor("vFCPUFDest_NA13");
        return informado + calculado > 0 && !ValorNaTolerancia(calculado, informado, centavo);
    };
    return !AntesDaPartilha(nota) && nota.AlgumItem(difere);
}

// Recipients who are exempt from registration, or pay no ICMS

bool TkzrNFeE16a_30_NT003_2015(const TNota& nota) {
    return !AntesDaExigencia(nota) && ParaIsento(nota) && Consta(nota["UF_E12"], kUFsSemContribuinteIsento) &&
           Somar(nota, "vICMSST_N23") <= 0 && Somar(nota, "vICMSSTRet_N27") <= 0;
}

/// The first item with an unfit CST decides for the whole invoice.
bool TkzrNFeN12_70_NT003_2015(const TNota& nota) {
    if (AntesDaExigencia(nota) || EhEntrada(nota) || !ParaNaoContribuinte(nota)) return false;
    const auto itens = nota.Itens();
    const auto improprio = std::ranges::find_if(itens, [](const TNota& item) {
        const bool dispensaCST = !item.Tem("CST_N12") && (item.Tem("CSOSN_N12a") || item.DataSetPreenchido("U"));
        return !dispensaCST && !Consta(item["CST_N12"], kCSTsNaoContribuinte);
    });
    return improprio != itens.end() && !itens.front().DataSetPreenchido("J") && !VendaDiretaDeVeiculo(*improprio) &&
           !ConsertoOuDemonstracao(*improprio);
}

bool TkzrNFeN12_80_NT003_2015(const TNota& nota) {
    const auto improprio = [](const TNota& item) {
        return item["CST_N12"] == "51" || (item["CST_N12"] == "50" && !ConsertoOuDemonstracao(item));
    };
    return ParaIsento(nota) && !AntesDaExigencia(nota) && nota.AlgumItem(improprio);
}

bool TkzrNFeN12a_70_NT003_2015(const TNota& nota) {
    const auto improprio = [](const TNota& item) {
        return item.Tem("CSOSN_N12a") && !Consta(item["CSOSN_N12a"], kCSOSNsNaoContribuinte) &&
               !ConsertoOuDemonstracao(item);
    };
    return !AntesDaExigencia(nota) && ParaNaoContribuinte(nota) && !EhEntrada(nota) && nota.AlgumItem(improprio);
}

// Tax substitution

/// The share on the first item excuses them all.
bool TkzrNFeN23_10_NT003_2015(const TNota& nota) {
    const auto semCEST = [](const TNota& item) {
        return !item.Tem("CEST_I05c") && !item.Valor("vICMSST_N23").EhZero() && !item.Tem("UFST_N24") &&
               (Consta(item["CST_N12"], kCSTsComST) || Consta(item["CSOSN_N12a"], kCSOSNsComST));
    };
    return !EmitidaAntesDe(nota, 2016y / 4 / 1) && nota.AlgumItem(semCEST) && !TemPartilha(nota.Itens().front());
}

}  // namespace kzr
