/*
 * Gives rules a read-only view of the invoice and turns field texts into numbers, dates and check
 * results. A field is first located through the shared reading, then its record is chosen by the
 * view: a record pinned by `Cada`, the first one under its master, or the one at the dataset's
 * cursor. `Registros` and `Registro` call each other to climb from a group to its masters. The
 * converters go through `Converter`, so that their errors name the field.
 */
#include "rules/invoice.h"

#include "brax/gov_utils.h"
#include "foundation/access_key.h"
#include "foundation/codes.h"
#include "foundation/dates.h"
#include "foundation/enum_texts.h"

namespace kzr {
namespace {

using namespace std::chrono;

bool EhValor(std::string_view texto) { return !texto.empty() && !EhNull(texto); }

/// Reads "2016-03-05T07:08:09-03:00".
sys_seconds LerInstante(std::string_view texto, std::string_view diretorioLogErro) {
    const bool temHora = !HoraDaDataHora(texto, diretorioLogErro).empty();
    const auto local = LerDataHora(texto);
    // In "2016-03-05T07:08:09-03:00" the sign of the zone is character 20, its hours start at 21
    // and its minutes at 24.
    const auto sinal = Copiar(texto, 20, 1);
    if (!temHora || !local || !EhUmDe(sinal, {"+", "-"})) {
        throw EConvertError("Erro na conversão de horas: hora inválida");
    }
    const auto fuso = hours(StrToInt(Copiar(texto, 21, 2))) + minutes(StrToInt(Copiar(texto, 24, 2)));
    // Local time less the signed offset gives UTC: 07:08:09 at -03:00 becomes 10:08:09.
    return sys_seconds(floor<seconds>(*local).time_since_epoch()) - (sinal == "-" ? -fuso : fuso);
}

}  // namespace

TDecimal StrToFloatPonto(std::string_view texto) {
    if (!EhValor(texto)) return {};
    if (const auto valor = TDecimal::TentarLer(texto)) return *valor;
    // Reached only when the text does not read as it stands: "1234,56" is tried again as
    // "1234.56". Only the first comma is replaced, and a second failure is raised to the caller.
    return TDecimal::Ler(SubstituirPrimeira(texto, ",", "."));
}

TLeituraDaNota::TLeituraDaNota(TkzrXMLDataSetNFe& dataSet, TVersaoEsquema versaoEsquema)
    : DataSet(dataSet), VersaoEsquema(versaoEsquema), VersaoRegra(VersaoEsquemaToVersaoManual(versaoEsquema)) {}

TXmlFieldNFe TLeituraDaNota::Achar(TCampo campo) {
    const char* nome = Nome(campo);
    // The map compares addresses, not letters. Equal names at two addresses would only cost a
    // second search.
    if (const auto achado = achados_.find(nome); achado != achados_.end()) return achado->second;
    return achados_.emplace(nome, DataSet.FindField(nome)).first->second;
}

std::span<const TNota::TRegistro> TNota::Registros(const TXmlDataSetNFe& grupo) const {
    if (!grupo.Mestre()) return grupo.Registros();
    const auto* mestre = Registro(*grupo.Mestre());
    // A master without a record in this view leaves the group empty, rather than showing the
    // records of some other master.
    return mestre ? grupo.RegistrosDe(*mestre) : std::span<const TRegistro>();
}

const TNota::TRegistro* TNota::Registro(const TXmlDataSetNFe& grupo) const {
    // Goes from the innermost view outwards, so a record pinned by an item wins over the cursor
    // and the first-record rule below.
    for (const auto* nota = this; nota; nota = nota->externa_) {
        if (nota->grupo_ == &grupo) return nota->registro_;
    }
    // A group without a master follows the cursor, so what the whole invoice shows here depends on
    // where the cursor was left.
    if (!grupo.Mestre()) return grupo.Atual();
    const auto registros = Registros(grupo);
    // The span is local, but the record it points to belongs to the dataset, so the address
    // outlives this call.
    return registros.empty() ? nullptr : &registros.front();
}

std::string_view TNota::operator[](TCampo campo) const {
    const auto achado = leitura_->Achar(campo);
    const auto* registro = Registro(achado.Grupo());
    // A missing record reads like an empty field: `Tem` is false and `Valor` is zero.
    return registro ? (*registro)[achado.Indice()] : std::string_view();
}

bool TNota::Define(std::string_view grupo, std::string_view campo) const {
    return leitura_->DataSet.FindDataSet(grupo).Definicao.CampoPorNome.contains(campo);
}

template <class Excecao>
auto TNota::Converter(TCampo campo, auto ler) const {
    // Read outside the `try`, so that only failures of `ler` are reworded.
    const auto texto = (*this)[campo];
    try {
        return ler(texto);
    } catch (const Exception& erro) {
        const auto mensagem = Format("%s\r\nVerifique o Campo: %s", erro.what(), leitura_->Nome(campo));
        // Exceptions of the EkzrException family also take the log directory; others, such as
        // EConvertError, take the message alone.
        if constexpr (std::is_base_of_v<EkzrException, Excecao>) {
            throw Excecao(mensagem, DiretorioLogErro());
        } else {
            throw Excecao(mensagem);
        }
    }
}

bool TNota::TemValor(TCampo campo) const { return EhValor((*this)[campo]); }

TDecimal TNota::Valor(TCampo campo) const { return Converter(campo, StrToFloatPonto); }

int TNota::Inteiro(TCampo campo, size_t inicio, size_t digitos) const {
    return Converter(campo, [&](auto texto) { return StrToInt(Copiar(texto, inicio, digitos)); });
}

local_days TNota::Data(TCampo campo) const {
    return Converter<EkzrNFEConvertDateException>(
        campo, [&](auto texto) { return floor<days>(StrToDataNFe(texto, DiretorioLogErro())); });
}

sys_seconds TNota::Instante(TCampo campo) const {
    return Converter<EkzrNFEConvertHoraException>(campo,
                                                  [&](auto texto) { return LerInstante(texto, DiretorioLogErro()); });
}

bool TNota::CNPJValido(TCampo campo) const { return TkzrGovUtils::ValidarCNPJ((*this)[campo]); }
bool TNota::CPFValido(TCampo campo) const { return TkzrGovUtils::ValidarCPF((*this)[campo]); }
bool TNota::GTINValido(TCampo campo) const { return Converter(campo, ValidarGTIN); }
bool TNota::MunicipioValido(TCampo campo) const { return Converter(campo, ValidarCodigoMunicipio); }

bool TNota::ChaveConfere(TCampo campo, size_t inicio) const {
    return Converter<EkzrNFeCheckParams>(
        campo, [&](auto texto) { return ValidarChaveNFe(Copiar(texto, inicio), VersaoRegra(), DiretorioLogErro()); });
}

bool TNota::DataSetPreenchido(std::string_view grupo) const {
    const auto& dataSet = leitura_->DataSet.FindDataSet(grupo);
    const auto* registro = Registro(dataSet);
    // In an item's view this judges that item's record alone, and a group without a record counts
    // as not filled.
    return registro && dataSet.TemDados(*registro);
}

size_t TNota::Quantos(std::string_view grupo) const { return Registros(leitura_->DataSet.FindDataSet(grupo)).size(); }

std::vector<TNota> TNota::Cada(std::string_view grupo) const {
    const auto& dataSet = leitura_->DataSet.FindDataSet(grupo);
    const auto registros = Registros(dataSet);
    std::vector<TNota> notas;
    notas.reserve(registros.size());
    // The loop variable must stay a reference: each view keeps the record's address, and a copy
    // would be gone after its turn. The view also keeps the address of this object, to which it
    // turns for other groups.
    for (const auto& registro : registros) notas.push_back(TNota(*this, dataSet, registro));
    return notas;
}

}  // namespace kzr
