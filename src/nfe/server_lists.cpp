// The two files that hold the addresses of the authority's services, and their refresh.

#include "nfe/custom_nfe.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/text.h"

namespace kzr {
namespace {

struct TLista {
    std::string_view pacote;
    /// The line that tells a list of this environment from the other's, and from an error page.
    std::string_view linhaDoPortal;
};
constexpr TLista kProducao{"nfeServidoresProd.zip", "endereco=https://www.nfe.fazenda.gov.br/portal/webServices.aspx"};
constexpr TLista kHomologacao{"nfeServidoresHom.zip",
                              "endereco=https://hom.nfe.fazenda.gov.br/portal/webServices.aspx"};

bool Vencida(std::string_view arquivo) {
    return std::chrono::abs(std::chrono::system_clock::now() - EstadoDoArquivo(arquivo).modificacao) >=
           std::chrono::hours(4);
}

std::string Baixar(TkzrBrax& brax, const TLista& lista, std::string_view endereco, std::string_view arquivo) {
    const TDiretorioPrivado pasta(ExtrairDiretorio(arquivo));
    const auto baixado = pasta.Caminho() + "lista.ini";
    brax.BaixarArquivo(Concatenar(endereco, endereco.ends_with('/') ? "" : "/", lista.pacote), baixado);
    const auto ini = TIniFile::Abrir(baixado);
    if (!ini.TemSecoes() || !ContemSemCaixa(ini.Texto(), lista.linhaDoPortal)) {
        throw EkzrBraxError(Format("%s não contém uma lista de servidores", lista.pacote));
    }
    return LerBytes(baixado);
}

}  // namespace

std::string TkzrCustomNFe::ArquivoServidoresHom() const { return CaminhoCompleto(arquivoServidoresHom_); }
std::string TkzrCustomNFe::ArquivoServidoresProd() const { return CaminhoCompleto(arquivoServidoresProd_); }

std::string TkzrCustomNFe::ArquivoServidores() const {
    return Ambiente == akProducao ? ArquivoServidoresProd() : ArquivoServidoresHom();
}

std::shared_ptr<const TIniFile> TkzrCustomNFe::GetServidoresIni() const {
    const auto arquivo = ArquivoServidores();
    if (!ArquivoExiste(arquivo))
        Falhar<EkzrFileNotFoundException>("O arquivo de servidores informado não existe: %s", arquivo);
    return TIniFile::AbrirParaLeitura(arquivo);
}

void TkzrCustomNFe::ChecarServidores() const {
    const auto arquivo = ArquivoServidores();
    const auto* ambiente = Ambiente == akProducao ? "produção" : "homologação";
    if (arquivo.empty()) Falhar<EkzrNFeConfigException>("Arquivo de servidores de %s não informado", ambiente);
    if (!ArquivoExiste(arquivo)) {
        Falhar<EkzrNFeConfigException>(R"(Arquivo "%s" de servidores de %s não encontrado)", arquivo, ambiente);
    }
}

void TkzrCustomNFe::UpdateIniServidores() {
    if (!AtualizarArquivoServidores) return;
    RegistrarTelemetria("UpdateIniServidores");
    const auto endereco = ajustes::EnderecoListasDeServidores();
    const auto producao = ArquivoServidoresProd();
    const auto homologacao = ArquivoServidoresHom();
    if (endereco.empty() || !(Vencida(producao) || Vencida(homologacao))) return;
    try {
        // Neither list changes until both have come and passed their check.
        const auto novaProducao = Baixar(GetBrax(), kProducao, endereco, producao);
        const auto novaHomologacao = Baixar(GetBrax(), kHomologacao, endereco, homologacao);
        SalvarArquivo(novaProducao, producao);
        SalvarArquivo(novaHomologacao, homologacao);
    } catch (const std::exception& erro) {
        RegistrarErro(NomeDaClasse(erro), Format("As listas de servidores não foram atualizadas: %s", erro.what()),
                      DiretorioLogErro());
        RegistrarErroTelemetria("UpdateIniServidores", NomeDaClasse(erro));
    }
}

}  // namespace kzr
