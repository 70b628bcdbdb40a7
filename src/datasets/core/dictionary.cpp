#include "datasets/core/dictionary.h"

#include <cstring>

#include "brax/xml/document.h"
#include "foundation/exceptions.h"
#include "platform/file_cache.h"
#include "platform/paths.h"

namespace kzr {
namespace {

/// Commas and blanks both separate items.
std::vector<std::string> Itens(std::string_view lista) {
    std::vector<std::string> itens;
    const auto comVirgulas = Substituir(lista, " ", ",");
    for (const auto item : Dividir(comVirgulas, ",")) {
        if (!item.empty()) itens.emplace_back(item);
    }
    return itens;
}

TDefinicaoCampo LerAtributosCampo(TNoXml no) {
    const auto sim = [&](std::string_view atributo) { return no.Atributo(atributo) == "s"; };
    TDefinicaoCampo campo{
        .FieldName = no.Atributo("nome"),
        .DisplayLabel = no.Atributo("display"),
        .Dica = no.Atributo("dica"),
        .Enum = Itens(no.Atributo("enum")),
        .TamanhoMaximo = static_cast<size_t>(std::max(0, ParaInteiro(no.Atributo("tamanho")).value_or(0))),
        .Escape = sim("escape"),
        .Required = sim("requerido"),
        .TagVazia = sim("tagvazia"),
        .Visible = sim("visible"),
    };
    if (campo.DisplayLabel.empty()) campo.DisplayLabel = campo.FieldName;

    const auto tag = campo.FieldName.substr(0, campo.FieldName.find('_'));
    const bool elemento = no.Atributo("tpnode") == "elemento";
    campo.Abertura = elemento ? "<" + tag + ">" : tag + "=\"";
    campo.Fechamento = elemento ? "</" + tag + ">" : "\"";
    return campo;
}

class TLeitor {
public:
    explicit TLeitor(std::string_view diretorioLogErro) : diretorioLogErro_(diretorioLogErro) {}

    TDicionario Ler(TNoXml raiz) {
        const auto grupos = raiz.Filhos();
        for (const auto grupo : grupos) LerGrupo(grupo);
        for (size_t i = 0; i < grupos.size(); ++i) LerLigacao(grupos[i].Filhos()[1], dicionario_.Grupos[i]);
        for (const auto& grupo : dicionario_.Grupos) RecusarCiclo(grupo);
        return std::move(dicionario_);
    }

private:
    [[noreturn]] void Falhar() const {
        throw EkzrDataSetLoadTemplateException("Erro ao criar lista de datasets.", diretorioLogErro_);
    }

    size_t Exigir(const TIndice<size_t>& indice, std::string_view nome) const {
        const auto achado = indice.find(nome);
        if (achado == indice.end()) Falhar();
        return achado->second;
    }

    void LerGrupo(TNoXml no) {
        const auto partes = no.Filhos();
        if (partes.size() < 2) Falhar();

        TDefinicaoGrupo grupo{.Name = std::string(no.Nome())};
        for (const auto noCampo : partes[0].Filhos()) {
            const TLocalCampo local{dicionario_.Grupos.size(), grupo.Campos.size()};
            const auto& campo = grupo.Campos.emplace_back(LerAtributosCampo(noCampo));
            if (campo.FieldName.empty()) Falhar();
            if (campo.Required || !campo.Enum.empty()) grupo.Conferidos.push_back(local.Campo);
            grupo.CampoPorNome.emplace(campo.FieldName, local.Campo);
            dicionario_.CampoPorNome.emplace(campo.FieldName, local);
            for (const auto& posicao : Itens(noCampo.Atributo("rec")))
                dicionario_.CampoPorPosicao.emplace(posicao, local);
        }
        grupo.Handle = Exigir(grupo.CampoPorNome, "handle");
        dicionario_.GrupoPorNome.emplace(grupo.Name, dicionario_.Grupos.size());
        dicionario_.Grupos.push_back(std::move(grupo));
    }

    void LerLigacao(TNoXml ligacao, TDefinicaoGrupo& grupo) const {
        const auto mestre = ligacao.Atributo("mastersource");
        if (mestre.empty()) return;
        grupo.MasterSource = Exigir(dicionario_.GrupoPorNome, mestre);
        grupo.MasterField =
            Exigir(dicionario_.Grupos[*grupo.MasterSource].CampoPorNome, ligacao.Atributo("masterfield"));
        grupo.KeyField = Exigir(grupo.CampoPorNome, ligacao.Atributo("keyfield"));
    }

    void RecusarCiclo(const TDefinicaoGrupo& grupo) const {
        size_t passos = 0;
        for (auto mestre = grupo.MasterSource; mestre; mestre = dicionario_.Grupos[*mestre].MasterSource) {
            if (++passos > dicionario_.Grupos.size()) Falhar();
        }
    }

    std::string_view diretorioLogErro_;
    TDicionario dicionario_;
};

}  // namespace

size_t THashSemCaixa::operator()(std::string_view nome) const {
    // Eight characters at a time. Setting bit 5 makes every letter lower case.
    uint64_t hash = nome.size();
    const auto misturar = [&](uint64_t bloco) {
        hash = (hash ^ (bloco | 0x2020202020202020)) * 0x9E3779B97F4A7C15;
        hash ^= hash >> 32;
    };
    uint64_t bloco = 0;
    for (; nome.size() >= sizeof bloco; nome.remove_prefix(sizeof bloco)) {
        std::memcpy(&bloco, nome.data(), sizeof bloco);
        misturar(bloco);
    }
    for (const char c : nome) bloco = bloco << 8 | static_cast<unsigned char>(c);
    misturar(bloco);
    return static_cast<size_t>(hash);
}

std::shared_ptr<const TDicionario> TDicionario::Abrir(const std::string& arquivo, std::string_view diretorioLogErro) {
    static TCacheDeArquivos<TDicionario> cache(8);
    const auto caminho = CaminhoCompleto(arquivo);
    return cache.Obter(caminho, [&](TDependencias& dependencias) {
        dependencias.Adicionar(caminho);
        if (!ArquivoExiste(caminho)) {
            throw EkzrDataSetFileNotFoundException(Format("Arquivo: %s não encontrado.", arquivo), diretorioLogErro);
        }
        const auto texto = LerArquivo(caminho);
        const auto documento = TDocumentoXml::TentarAbrir(texto);
        if (!documento)
            throw EkzrDataSetLoadTemplateException(Format("Erro no arquivo %s .", arquivo), diretorioLogErro);
        return TLeitor(diretorioLogErro).Ler(documento->Raiz());
    });
}

}  // namespace kzr
