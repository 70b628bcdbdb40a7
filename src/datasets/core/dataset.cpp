#include "datasets/core/dataset.h"

#include <algorithm>

#include "foundation/exceptions.h"
#include "platform/encoding.h"

namespace kzr {

void TkzrXMLDataSetNFe::SetXMLDicionario(std::string caminho) {
    xmlDicionario_ = std::move(caminho);
    CarregarDicionario();
}

void TkzrXMLDataSetNFe::CarregarDicionario() {
    auto dicionario = TDicionario::Abrir(xmlDicionario_, DiretorioLogErro);
    verProc_.reset();
    grupos_.clear();
    dicionario_ = std::move(dicionario);

    for (const auto& definicao : dicionario_->Grupos) grupos_.emplace_back(*this, definicao);
    for (auto& grupo : grupos_) {
        if (!grupo.Definicao.MasterSource) continue;
        grupo.mestre_ = &grupos_[*grupo.Definicao.MasterSource];
        grupo.mestre_->detalhes_.push_back(&grupo);
    }
    LimparDataSets();
    verProc_ = FindField("verProc_B27");
}

TXmlDataSetNFe& TkzrXMLDataSetNFe::FindDataSet(std::string_view nome) {
    const auto achado = dicionario_->GrupoPorNome.find(nome);
    if (achado == dicionario_->GrupoPorNome.end()) {
        throw EkzrDataSetException(Format("Parte %s não encontrada.", Citar(Maiusculas(nome))), DiretorioLogErro);
    }
    return grupos_[achado->second];
}

TXmlFieldNFe TkzrXMLDataSetNFe::FindField(std::string_view nome) {
    const auto achado = dicionario_->CampoPorNome.find(nome);
    if (achado == dicionario_->CampoPorNome.end()) CampoNaoEncontrado(nome);
    return {grupos_[achado->second.Grupo], achado->second.Campo};
}

std::optional<TXmlFieldNFe> TkzrXMLDataSetNFe::CampoNaPosicao(std::string_view registro, int posicao) {
    const auto achado = dicionario_->CampoPorPosicao.find(Concatenar(registro, "=", std::to_string(posicao)));
    if (achado == dicionario_->CampoPorPosicao.end()) return std::nullopt;
    return TXmlFieldNFe(grupos_[achado->second.Grupo], achado->second.Campo);
}

void TkzrXMLDataSetNFe::CampoNaoEncontrado(std::string_view nome) const {
    throw EkzrDataSetFieldNotFoundException(Format("Campo %s não encontrado", Citar(nome)), DiretorioLogErro);
}

void TkzrXMLDataSetNFe::IncluirNFe() {
    LimparDataSets();
    for (auto& grupo : grupos_) {
        if (!grupo.mestre_) grupo.Append();
    }
}

void TkzrXMLDataSetNFe::LimparDataSets() {
    for (auto& grupo : grupos_) grupo.Esvaziar();
    memoria_.release();
}

const char* TkzrXMLDataSetNFe::Guardar(std::string_view texto) {
    auto* copia = static_cast<char*>(memoria_.allocate(texto.size() + 1, 1));
    copia[texto.copy(copia, texto.size())] = '\0';
    return copia;
}

void TkzrXMLDataSetNFe::PreencherVerProc() {
    if (verProc_ && verProc_->AsString().empty() && FindDataSet("B").EmEdicao()) {
        verProc_->SetAsString("Versao Aplicativo9");
    }
}

void TkzrXMLDataSetNFe::EscreverValor(std::string& xml, std::string_view valor) const { xml += RemoverAcentos(valor); }

void TkzrXMLDataSetNFe::EscreverCampo(std::string& xml, TXmlFieldNFe campo) const {
    const auto& definicao = campo.Definicao();
    const auto valor = campo.AsString();
    if ((valor.empty() && !definicao.TagVazia) || !definicao.Visible || EhNull(valor)) return;
    xml += definicao.Abertura;
    EscreverValor(xml, valor);
    xml += definicao.Fechamento;
}

void TkzrXMLDataSetNFe::EscreverLista(std::string& xml, TXmlDataSetNFe& grupo, TListaCampos& lista) const {
    while (!lista.empty()) {
        auto nome = lista.substr(0, lista.find(' '));
        lista.remove_prefix(std::min(nome.size() + 1, lista.size()));
        if (nome == "}") return;
        if (!nome.ends_with('{')) {
            EscreverCampo(xml, grupo.FieldByName(nome));
            continue;
        }
        nome.remove_suffix(1);
        const size_t inicio = xml.size();
        EscreverLista(xml, grupo, lista);
        if (xml.size() > inicio) xml.insert(inicio, Concatenar("<", nome, ">")).append("</").append(nome) += '>';
    }
}

std::string TkzrXMLDataSetNFe::GetXmlCampos(TXmlDataSetNFe& grupo, std::initializer_list<TListaCampos> listas) const {
    std::string xml;
    for (auto lista : listas) EscreverLista(xml, grupo, lista);
    return xml;
}

std::string TkzrXMLDataSetNFe::GetXmlDataSet(TXmlDataSetNFe& grupo, std::string_view tagName) const {
    std::string xml;
    if (!grupo.DataSetTemDados()) return xml;
    for (size_t campo = 0; campo < grupo.Definicao.Campos.size(); ++campo) EscreverCampo(xml, {grupo, campo});
    return tagName.empty() ? xml : Concatenar("<", tagName, ">", xml, "</", tagName, ">");
}

std::string TkzrXMLDataSetNFe::ExpandirTemplate(std::string_view modelo) {
    std::string xml;
    while (true) {
        const auto literal = modelo.substr(0, modelo.find('@'));
        std::ranges::copy_if(literal, std::back_inserter(xml), [](char c) { return c != '(' && c != ')'; });
        modelo.remove_prefix(literal.size());

        const size_t fim = modelo.find(')');
        if (fim == modelo.npos) return xml;
        auto& grupo = FindDataSet(modelo.substr(1, 1));
        const auto nome = Entre(modelo, "(", ")");
        if (nome == "*") {
            xml += GetXmlDataSet(grupo);
        } else {
            EscreverCampo(xml, grupo.FieldByName(nome));
        }
        modelo.remove_prefix(fim + 1);
    }
}

}  // namespace kzr
