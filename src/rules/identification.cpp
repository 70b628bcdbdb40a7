#include "platform/clock.h"
#include "rules/catalogue.h"
#include "rules/terms.h"

namespace kzr {
namespace {

using namespace std::chrono;

/// `Id` is "NFe" and the key.
constexpr size_t kInicioDaChave = 4;
constexpr TCampo kSaida{"dSaiEnt_B10", "dhSaiEnt_B10"};

/// Allows for a clock that runs up to five whole minutes ahead of ours.
bool NoFuturo(const TNota& nota, TCampo campo) {
    const sys_seconds agora(floor<seconds>(Agora()).time_since_epoch() - FusoLocal());
    return floor<minutes>(nota.Instante(campo) - agora) > minutes(5);
}

}  // namespace

// The access key

bool TkzrNFeGA03(const TNota& nota) { return Copiar(nota["Id_A03"], kInicioDaChave + 43, 1) != nota["cDV_B23"]; }

bool TkzrNFeGB23(const TNota& nota) { return !nota.ChaveConfere("Id_A03", kInicioDaChave); }

bool TkzrNFeJ02_c_NT003_2012(const TNota& nota) {
    const int ano = nota.Inteiro("Id_A03", kInicioDaChave + 2, 2);
    return ano < 6 || ano > StrToInt(FormatDateTime("yy", Agora()));
}

// Model, series and form

bool TkzrNFeGB06(const TNota& nota) { return !EhUmDe(nota["mod_B06"], {"55", "65"}); }

bool TkzrNFeGB06_1(const TNota& nota) { return nota["mod_B06"] != "55"; }

/// These series are the tax office's own.
bool TkzrNFeGB07(const TNota& nota) {
    const int serie = nota.Inteiro("serie_B07");
    return serie >= 890 && serie <= 899;
}

// The forms of DANFE and the home delivery that only the consumer's invoice (model 65) has.

bool TkzrNFeGB21_2(const TNota& nota) { return EhUmDe(nota["tpImp_B21"], {"4", "5"}); }

bool TkzrNFeGB25b(const TNota& nota) { return nota["indPres_B25b"] == "4"; }

// Dates

bool TkzrNFeGB09(const TNota& nota) { return floor<days>(Agora()) - nota.Data(kEmissao) > days(30); }

/// An invoice issued in contingency without the authority may reach it late.
bool TkzrNFeGB09_1_NT003_2012(const TNota& nota) {
    return TkzrNFeGB09(nota) && EhUmDe(nota["tpEmis_B22"], {"1", "3", "6", "7"});
}

bool TkzrNFeGB09_2(const TNota& nota) { return NoFuturo(nota, kEmissao); }

/// The day of the first electronic invoice.
bool TkzrNFeB09_30_NT015_002(const TNota& nota) { return EmitidaAntesDe(nota, 2006y / 9 / 14); }

bool TkzrNFeGB10_2(const TNota& nota) {
    return EhSaida(nota) && nota.Tem(kSaida) && nota.Data(kSaida) < nota.Data(kEmissao);
}

bool TkzrNFeGB10a(const TNota& nota) { return nota.Tem("hSaiEnt_B10a") && !nota.Tem("dSaiEnt_B10"); }

// The place of the taxable event

bool TkzrNFeGB12(const TNota& nota) { return !nota.MunicipioValido("cMunFG_B12"); }

bool TkzrNFeGB12_1(const TNota& nota) { return Copiar(nota["cMunFG_B12"], 1, 2) != nota["cUF_B02"]; }

// Contingency

bool TkzrNFeGB22(const TNota& nota) {
    return nota["tpEmis_B22"] == "1" && (nota.Tem("dhCont_B28") || nota.Tem("xJust_B29"));
}

bool TkzrNFeGB22_1(const TNota& nota) { return nota["tpEmis_B22"] == "9"; }

bool TkzrNFeGB22_3(const TNota& nota) { return EhUmDe(nota["tpEmis_B22"], {"3", "6", "7"}) && !nota.Tem("xJust_B29"); }

bool TkzrNFeGB28(const TNota& nota) {
    if (!nota.Tem("dhCont_B28")) return false;
    if (nota.VersaoRegra() == vm50a && NoFuturo(nota, "dhCont_B28")) return true;
    return nota.Data("dhCont_B28") > nota.Data(kEmissao);
}

// Who issues: processes 1 and 2, and group D, are the tax office's.

bool TkzrNFeGB26(const TNota& nota) { return !EhUmDe(nota["procEmi_B26"], {"0", "3"}); }

bool TkzrNFeGB26_1(const TNota& nota) { return TkzrNFeGD01_2(nota) && nota["tpEmis_B22"] != "1"; }

bool TkzrNFeGD01(const TNota& nota) { return nota.DataSetPreenchido("D"); }

bool TkzrNFeGD01_2(const TNota& nota) { return EhUmDe(nota["procEmi_B26"], {"1", "2"}); }

}  // namespace kzr
