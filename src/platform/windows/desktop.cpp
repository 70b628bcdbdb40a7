#include "platform/desktop.h"

#include "platform/error.h"
#include "platform/format.h"
#include "platform/windows/win32.h"

namespace kzr {
namespace {

[[noreturn]] void Falhar(std::string_view acao, std::string_view motivo) {
    throw EInOutError(Format("Não foi possível %s: %s", acao, motivo));
}

/// A service has windows that nobody sees: a dialog there would wait for ever.
void ExigirAreaDeTrabalho(std::string_view acao) {
    USEROBJECTFLAGS estacao{};
    if (GetUserObjectInformationW(GetProcessWindowStation(), UOI_FLAGS, &estacao, sizeof estacao, nullptr) &&
        !(estacao.dwFlags & WSF_VISIBLE)) {
        Falhar(acao, "não há área de trabalho nesta sessão");
    }
}

/// Opens a file with the program for the type given, whatever its own extension, so that it is never run.
void Abrir(std::string_view acao, const std::string& arquivo, const wchar_t* tipo) {
    ExigirAreaDeTrabalho(acao);
    const so::TUsoDoCom com;
    const auto caminho = so::Largo(arquivo);
    SHELLEXECUTEINFOW pedido{.cbSize = sizeof pedido,
                             .fMask = SEE_MASK_CLASSNAME | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC,
                             .lpFile = caminho.c_str(),
                             .nShow = SW_SHOWNORMAL,
                             .lpClass = tipo};
    if (!ShellExecuteExW(&pedido)) Falhar(acao, so::Motivo());
}

}  // namespace

void AbrirNoVisualizador(const std::string& arquivo) { Abrir("abrir o visualizador", arquivo, L".pdf"); }

void AbrirNoEditor(const std::string& arquivo) { Abrir("abrir o editor", arquivo, L".txt"); }

std::string EscolherArquivoPdf() {
    constexpr std::string_view kAcao = "perguntar onde salvar o arquivo";
    ExigirAreaDeTrabalho(kAcao);
    const so::TUsoDoCom com;
    wchar_t arquivo[4096] = {};
    OPENFILENAMEW dialogo{.lStructSize = sizeof dialogo,
                          .hwndOwner = GetActiveWindow(),
                          .lpstrFilter = L"Arquivo PDF (*.pdf)\0*.pdf\0",
                          .lpstrFile = arquivo,
                          .nMaxFile = std::size(arquivo),
                          .Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                          .lpstrDefExt = L"pdf"};
    if (GetSaveFileNameW(&dialogo)) return so::Estreito(arquivo);
    if (const DWORD erro = CommDlgExtendedError()) Falhar(kAcao, Format("erro %d da caixa de diálogo", erro));
    return {};
}

}  // namespace kzr
