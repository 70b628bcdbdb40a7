#include "datasets/converters/kd5.h"

#include <algorithm>

#include "datasets/converters/input.h"
#include "foundation/exceptions.h"

namespace kzr {
namespace {

struct TComando {
    std::string_view Palavra;
    void (TkzrNFeDataSets::*SemArgumento)() = nullptr;
    void (TkzrNFeDataSets::*ComGrupo)(std::string_view) = nullptr;
};

constexpr TComando kComandos[] = {
    {"INCLUIR", &TkzrNFeDataSets::Incluir},
    {"INCLUIRITEM", &TkzrNFeDataSets::IncluirItem},
    {"SALVARITEM", &TkzrNFeDataSets::SalvarItem},
    {"INCLUIRCOBRANCA", &TkzrNFeDataSets::IncluirCobranca},
    {"SALVARCOBRANCA", &TkzrNFeDataSets::SalvarCobranca},
    {"SALVAR", &TkzrNFeDataSets::Salvar},
    {"CANCELAR", &TkzrNFeDataSets::Cancelar},
    {"INCLUIRPARTE", nullptr, &TkzrNFeDataSets::IncluirParte},
    {"SALVARPARTE", nullptr, &TkzrNFeDataSets::SalvarParte},
};

const TComando* AcharComando(std::string_view palavra) {
    // No command has the "_" of a field's name, and nearly every line is a field's.
    if (palavra.find('_') != palavra.npos) return nullptr;
    const auto* achado =
        std::ranges::find_if(kComandos, [&](auto& c) { return IguaisSemCaixa(c.Palavra, Trim(palavra)); });
    return achado == std::end(kComandos) ? nullptr : achado;
}

}  // namespace

std::string TkzrNFeConvTXTDataSet::Converter(std::string_view texto) {
    for (size_t indice = 0; !texto.empty(); ++indice) ProcessarLinha(indice, TirarLinha(texto));
    if (!houveNota_) throw EkzrNFeDataSetException(kConteudoInvalido, dataSets_.DiretorioLogErro());
    ExigirNotaFechada();
    return dataSets_.TextoDoLote();
}

void TkzrNFeConvTXTDataSet::ExigirNotaFechada() const {
    if (NotaAberta()) throw EkzrNFeDataSetException("NFe não foi Salva.", dataSets_.DiretorioLogErro());
}

void TkzrNFeConvTXTDataSet::ProcessarLinha(size_t indice, std::string_view linha) {
    const auto recusar = [&](std::string_view motivo) {
        throw EkzrNFeConvKD5(ErroNaLinha(indice, linha, motivo), dataSets_.DiretorioLogErro());
    };
    const size_t igual = linha.find('=');
    const auto nome = linha.substr(0, igual);
    const auto valor = igual == linha.npos ? std::string_view() : linha.substr(igual + 1);

    if (const auto* comando = AcharComando(nome)) {
        if (comando->Palavra == "INCLUIR") {
            ExigirNotaFechada();
            houveNota_ = true;
        } else if (!NotaAberta() && comando->Palavra != "CANCELAR") {
            recusar("Não há NFe aberta. Utilize INCLUIR antes deste comando.");
        }
        comando->ComGrupo ? (dataSets_.*comando->ComGrupo)(valor) : (dataSets_.*comando->SemArgumento)();
        parte_ = comando->Palavra == "INCLUIRPARTE" ? &dataSets_.DataSetParte(valor) : nullptr;
    } else if (!NotaAberta()) {
        if (EhBinario(linha)) recusar(kConteudoInvalido);
    } else if (igual == linha.npos) {
        if (!EmBranco(linha)) recusar("A linha não é um comando nem tem a forma campo=valor.");
    } else {
        try {
            AtribuirCampo(nome, Trim(valor));
        } catch (const Exception& erro) {
            recusar(erro.what());
        }
    }
}

void TkzrNFeConvTXTDataSet::AtribuirCampo(std::string_view nome, std::string_view valor) {
    if (valor.empty()) return;
    // A name that two groups have goes to the one just opened.
    const bool daParte = parte_ && parte_->Definicao.CampoPorNome.contains(nome);
    (daParte ? parte_->FieldByName(nome) : dataSets_.Campo(nome)).SetAsString(valor);
}

}  // namespace kzr
