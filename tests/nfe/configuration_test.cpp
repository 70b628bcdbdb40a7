#include <filesystem>
#include <map>
#include <set>

#include "nfe/dpec.h"
#include "nfe/nfe.h"
#include "nfe/scan.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "support/sandbox.h"

namespace kzr::testes {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

struct Configuration : TSandbox {
    TkzrNFe nfe;

    void Carregar(std::string_view texto) {
        SalvarArquivo(texto, "a.ini");
        nfe.LoadConfig("a.ini");
    }
};

TEST_F(Configuration, AnEmptySectionGivesTheDefaults) {
    Carregar("[NFE]");
    EXPECT_EQ(nfe.UF(), "SP");
    EXPECT_EQ(nfe.Ambiente, akHomologacao);
    EXPECT_EQ(nfe.DiretorioEsquemas(), casa_.Caminho() + "Esquemas/vm60/");
    EXPECT_FALSE(nfe.GetBrax().HttpSettings.IgnoreInvalidCertificates);
    EXPECT_TRUE(nfe.DanfeSettings.MensagemIcmsDesonerado);
    EXPECT_EQ(nfe.EmailSettings.UseTLS, utUseRequireTLS);
    EXPECT_EQ(LerArquivo("a.ini"), "[NFE]");
}

TEST_F(Configuration, FoldersFollowTheManualAndTheErrorLogFallsBack) {
    Carregar("[NFE]\nVersaoManual=2.0.2a\nDiretorioTemplates=Modelos\\vm50\\\nDiretorioLogErro=a.ini\\erros");
    EXPECT_EQ(nfe.DiretorioTemplates(), casa_.Caminho() + "Modelos/vm30/");
    EXPECT_EQ(nfe.DiretorioLogErro(), casa_.Caminho() + "LogErro/");
}

TEST_F(Configuration, ANamedFileIsNeverSwappedForTheDefaultOne) {
    SalvarArquivo("[NFE]", "filial/nfeConfig.ini");
    EXPECT_EQ(TkzrNFe::ResolverArquivoIni(""), casa_.Caminho() + "nfeConfig.ini");
    EXPECT_EQ(TkzrNFe::ResolverArquivoIni(casa_.Caminho() + "filial/"), casa_.Caminho() + "filial/nfeConfig.ini");
    EXPECT_EQ(TkzrNFe::ResolverArquivoIni("filial\\nfeConfig.ini"), casa_.Caminho() + "filial/nfeConfig.ini");
    for (const auto* nome : {"/sem/pasta/outra.ini", "/sem/pasta/nfeConfig.ini", "/sem/pasta/"}) {
        EXPECT_THAT(ErroDe([&] { nfe.LoadConfig(nome); }), HasSubstr("Arquivo /sem/pasta/")) << nome;
    }
}

TEST_F(Configuration, WhatIsSavedLoadsBackAndStaysPrivate) {
    nfe.SetUF("rs");
    nfe.Ambiente = akProducao;
    nfe.TipoCertificado = ckSmartCard;
    nfe.PinCode = "pin-4321";
    nfe.EmailSettings.AccessToken = std::string(5000, 't');
    nfe.DanfeSettings.InfCplMaxCol = -5;
    nfe.DanfeSettings.FraseHomologacao = " só teste ";
    nfe.SaveConfig("novo.ini");
    EXPECT_THAT(LerArquivo("novo.ini"), Not(HasSubstr("pin-4321")));
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(CaminhoCompleto("novo.ini")).permissions(),
              perms::owner_read | perms::owner_write);

    TkzrNFe outra;
    outra.LoadConfig("novo.ini");
    EXPECT_EQ(outra.UF(), "RS");
    EXPECT_EQ(outra.Ambiente, akProducao);
    EXPECT_EQ(outra.PinCode, "pin-4321");
    EXPECT_EQ(outra.EmailSettings.AccessToken, nfe.EmailSettings.AccessToken);
    EXPECT_EQ(outra.DanfeSettings.InfCplMaxCol, 68);
    EXPECT_EQ(outra.DanfeSettings.FraseHomologacao, " só teste ");
}

TEST_F(Configuration, SavingGoesBackToTheFileLoadedAndKeepsWhatItDoesNotKnow) {
    Carregar("; nota\n[NFE]\nPinCode=1234\nMinha=1\nUF=SP\n");
    EXPECT_EQ(LerArquivo("a.ini"), "; nota\n[NFE]\nPinCode=\nMinha=1\nUF=SP\n");
    nfe.SetUF("BA");
    nfe.SaveConfig("");
    const auto salvo = LerArquivo("a.ini");
    EXPECT_THAT(salvo, AllOf(HasSubstr("; nota\n"), HasSubstr("Minha=1\nUF=BA\n")));

    TIniFile memoria("[NFE]\nUF=MG");
    nfe.LoadConfigContent(memoria);
    nfe.SaveConfig("");
    EXPECT_EQ(nfe.UF(), "MG");
    EXPECT_EQ(LerArquivo("a.ini"), salvo);
}

TEST_F(Configuration, TheCheckNamesWhatIsMissing) {
    Carregar("[NFE]\nCNPJ=112223330001\nArquivoServidoresProd=falta.ini");
    EXPECT_THAT(ErroDe([&] { nfe.CheckConfig(); }), HasSubstr("quando for CPF. 112223330001"));
    nfe.CNPJ = "11222333000181";
    EXPECT_EQ(ErroDe([&] { nfe.CheckConfig(); }), "");
    nfe.Ambiente = akProducao;
    EXPECT_THAT(ErroDe([&] { nfe.CheckConfig(); }), HasSubstr("servidores de Produção inválido"));
}

using Chaves = std::map<std::string, std::set<std::string>>;

/// The keys in the tables of docs/configuration.md under a heading such as "### `[NFE]`", by section: that of the
/// heading, or the one that a row names first.
Chaves ChavesDocumentadas() {
    Chaves chaves;
    std::string secao;
    const auto documento = LerArquivo(NoRepositorio("docs/configuration.md"));
    for (const auto linha : Linhas(documento)) {
        if (linha.starts_with("#")) secao = linha.starts_with("### `[") ? Entre(linha, "[", "]") : "";
        if (secao.empty() || !linha.starts_with("| `")) continue;
        auto celulas = Dividir(linha.substr(2), " | ");
        auto primeira = Entre(celulas[0], "`", "`");
        if (primeira.starts_with("[")) {
            chaves[std::string(Entre(primeira, "[", "]"))].insert(std::string(Entre(celulas[1], "`", "`")));
        } else {
            chaves[secao].insert(std::string(primeira));
        }
    }
    return chaves;
}

TEST_F(Configuration, EveryKeyIsDocumentedAndEveryKeyDocumentedIsRead) {
    // Saving writes each key that loading reads, through the same list.
    TIniFile gravado;
    TkzrNFe normal;
    TkzrNFeSCAN scan;
    TkzrNFeDPEC dpec;
    for (TkzrCustomNFe* componente : std::initializer_list<TkzrCustomNFe*>{&normal, &scan, &dpec}) {
        componente->CaminhoCertificado = "empresa.pfx";
        componente->SaveConfigContent(gravado);
    }
    Chaves lidas;
    for (const auto* secao : {"NFE", "MAIL", "DANFE", "SCAN", "DPEC"}) {
        for (const auto& [chave, valor] : gravado.ReadSection(secao)) lidas[secao].insert(chave);
        lidas[secao].erase("Repositorio");  // written for other programs, never read
    }

    auto documentadas = ChavesDocumentadas();
    for (const auto* secao : {"NFE", "MAIL", "DANFE"}) EXPECT_EQ(documentadas[secao], lidas[secao]) << secao;
    // The contingencies' sections have the keys of [NFE] less a few, and their own.
    for (const auto* secao : {"SCAN", "DPEC"}) {
        auto proprias = lidas[secao];
        std::erase_if(proprias, [&](const auto& chave) { return documentadas["NFE"].contains(chave); });
        EXPECT_EQ(documentadas[secao], proprias) << secao;
    }
}

}  // namespace
}  // namespace kzr::testes
