// A host of the DLL. It runs in an application folder that scripts/test-windows has turned towards the local tax
// authority, and leaves there the documents that the script then has other programs judge.

#include <gmock/gmock.h>

#include <cfloat>
#include <iostream>
#include <thread>

#include "kzrnfe.h"
#include "machine.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/text.h"

// Defined in catch.c with a plain C interface, so the action travels as a function pointer and an
// untyped argument. It returns 0 when nothing was raised.
extern "C" DWORD Capturar(void (*funcao)(void*), void* argumento);

namespace kzr::testes {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;

constexpr char kTitular[] = "EMPRESA DE TESTE LTDA:11222333000181";

template <class Funcao>
Funcao* Exportada(const char* nome) {
    // As a host built with MinGW would have it, which must not disturb the DLL's own exceptions.
    static HMODULE libgcc = LoadLibraryW(L"libgcc_s_dw2-1.dll");
    // These statics exist once per function type, so another signature calls LoadLibraryW again
    // and gets the handle of the module already loaded. Nothing unloads it, which keeps the
    // returned addresses valid until the program ends.
    static HMODULE dll = LoadLibraryW(L"kzrnfe.dll");
    auto* endereco = reinterpret_cast<void*>(GetProcAddress(dll, nome));
    if (!libgcc || !endereco) throw std::runtime_error(Concatenar("could not load ", nome));
    return reinterpret_cast<Funcao*>(endereco);
}
// The type comes from the declaration in kzrnfe.h and the export's name from the same token, so
// the compiler checks the arguments of a call made through GetProcAddress.
#define DLL(nome) Exportada<decltype(::nome)>(#nome)

/// A text argument.
struct U {
    // Owns the UTF-16 text that the pointer refers to. A temporary lasts until the end of the full
    // expression, which covers the call it is passed to; a pointer kept longer needs a named U.
    explicit U(std::string_view utf8) : texto(ParaUtf16(utf8)) {}
    operator const char16_t*() const { return texto.c_str(); }

    std::u16string texto;
};

/// Takes a text result as the BSTR that it is.
std::string Texto(char16_t* resultado) {
    // The length comes from the BSTR itself, and the string is freed here, so a result may pass
    // through this function only once. Tests that expect null compare the raw pointer instead.
    auto* bstr = reinterpret_cast<BSTR>(resultado);
    auto texto = DeUtf16({resultado, SysStringLen(bstr)});
    SysFreeString(bstr);
    return texto;
}

/// The last error, when the action raises the DLL's exception.
template <class Acao>
std::string Falha(Acao acao) {
    // A lambda without captures converts to the plain function pointer that Capturar takes; the
    // action, which may have captures, goes through the void pointer.
    const DWORD codigo = Capturar([](void* dela) { (*static_cast<Acao*>(dela))(); }, &acao);
    // An action that raises nothing yields "code 0", so an expectation about the error text fails
    // visibly. The text is fetched on the thread that failed, because errors are kept per thread.
    return codigo == KZR_CODIGO_DA_EXCECAO ? Texto(DLL(GetUltimoErro)()) : "code " + std::to_string(codigo);
}

/// The installation's settings with some keys changed, in a file of their own.
U Ini(std::initializer_list<std::array<std::string_view, 3>> chaves) {
    TIniFile ini(LerArquivo("nfeConfig.ini"));
    for (const auto& [secao, chave, valor] : chaves) ini.WriteString(secao, chave, valor);
    const auto arquivo = CaminhoCompleto("Configurações/" + NomeUnico() + ".ini");
    // The unique name keeps one test's settings from overwriting another's, and nfeConfig.ini
    // itself stays unchanged for calls that pass a null ini.
    SalvarArquivo(ParaWindows1252(ini.Texto()), arquivo);
    return U(arquivo);
}

// Converts the sample KD5 to XML and signs it. The tests pass different numbers, so that no two of
// them present the same invoice to the authority.
std::string Assinada(int numero, const char16_t* ini) {
    const auto kd5 = Substituir(LerArquivo("nota.kd5"), "nNF_B08=1042", "nNF_B08=" + std::to_string(numero));
    const auto xml = Texto(DLL(ConverterLoteParaXml)(U(kd5), ini, 1, nullptr, nullptr, nullptr));
    return Texto(DLL(AssinarNota)(U(xml), ini, 1));
}

// An invoice that the local authority has authorised, with its access key and the XML stored for
// the recipient.
struct TAutorizada {
    explicit TAutorizada(int numero, const char16_t* ini = nullptr) {
        const auto assinada = Assinada(numero, ini);
        // The marker Id="NFe is 7 characters long, and the access key after it has 44 digits.
        Chave = assinada.substr(assinada.find("Id=\"NFe") + 7, 44);
        EXPECT_THAT(Texto(DLL(EnviarNFSincrono)(u"1", U(assinada), 0, ini, 1)), HasSubstr("<cStat>100<"));
        // The authorised document is read from the folder where sending left it, not from the
        // reply checked above.
        Xml = LerArquivo("XmlDestinatario/" + Chave + "-nfe.xml");
    }

    std::string Chave;
    std::string Xml;
};

// In the authority's reply, cStat 107 means that the service is running.
std::string Status(const char16_t* ini = nullptr) { return Texto(DLL(StatusDoServico)(ini, 1)); }

class Host : public testing::Test {
    /// An exception that no test catches ends the program, which should first say why.
    static LONG WINAPI Relatar(EXCEPTION_POINTERS* excecao) {
        // The filter runs on the thread that raised the exception, so GetUltimoErro gives that
        // thread's error.
        ADD_FAILURE() << "exception " << std::hex << excecao->ExceptionRecord->ExceptionCode << ": "
                      << Texto(DLL(GetUltimoErro)());
        // Ends the process at once with a failing code; the remaining tests do not run.
        ExitProcess(1);
    }

    void SetUp() override { SetUnhandledExceptionFilter(Relatar); }
};

TEST_F(Host, IssuesAnInvoiceCorrectsItAndExportsItsDanfe) {
    // The authority's schemas come from the reference folder, which scripts/test-windows requires only under CI.
    const bool oficiais = ArquivoExiste("Esquemas/vm60/oficial/enviNFe_v4.00.xsd");
    if (!oficiais)
        std::cout << "The official schemas are missing (see KZRNFE_REFERENCE): the invoice goes unchecked.\n";
    // Schema validation is switched on only when the schemas are there. The log folder is given
    // with a backslash and an accent, and is looked up below with a slash.
    const auto ini =
        Ini({{"NFE", "DiretorioLog", "Relatórios\\Emissão"}, {"NFE", "ValidarEsquema", oficiais ? "1" : "0"}});
    const TAutorizada nota(1, ini);
    EXPECT_THAT(nota.Xml, HasSubstr("Amarelo Ferragens"));
    EXPECT_THAT(ListarDiretorio("Relatórios/Emissão", "*-lot.xml"), testing::SizeIs(1));
    SalvarArquivo(nota.Xml, "autorizada.xml");
    SalvarArquivo(nota.Chave, "chave.txt");

    // cStat 135 says that the correction event was registered and linked to the invoice.
    EXPECT_THAT(
        Texto(DLL(EnviarCCe)(U(nota.Chave), u"Onde se lê 10 volumes, leia-se 12", u"", u"35", u"1", 1, u"", ini)),
        HasSubstr("<cStat>135<"));
    DLL(ExportarDanfe)(nullptr, U(nota.Xml), nullptr, 1, ini, u"danfe.pdf");
}

// Calls AdicionarItens the way a Delphi host does under the register convention, with the first
// three arguments in EAX, EDX and ECX.
TEST_F(Host, PassesAnItemInRegisters) {
    const TAutorizada nota(6);
    const auto ini = Ini({{"NFE", "DiretorioLog", "Itens"}});
    const char16_t* eax = u"1";
    const char16_t* edx = u"37";
    const char16_t* ecx = ini;
    // The three registers are marked as read and written because the callee may overwrite them.
    // With them taken, the compiler must hold the function's address in another one.
    asm volatile("call *%3" : "+a"(eax), "+d"(edx), "+c"(ecx) : "r"(DLL(AdicionarItens)) : "memory", "cc");

    // The tag <nProt> is 7 characters long and the protocol number has 15 digits.
    const U protocolo(nota.Xml.substr(nota.Xml.find("<nProt>") + 7, 15));
    // The request carries the item added by the earlier call, so the order matters. Its reply is
    // only freed; the check is on what was logged.
    Texto(DLL(EnviarPedidoProrrogacao)(u"1", U(nota.Chave), protocolo, u"", u"35", u"111500", 1, u"", nullptr, ini));
    std::string registros;
    for (const auto& arquivo : ListarDiretorio("Itens", "*.xml")) registros += LerArquivo(arquivo);
    EXPECT_THAT(registros, HasSubstr(R"(<itemPedido numItem="1"><qtdeItem>37</qtdeItem>)"));
}

TEST_F(Host, CatchesAFailureAndReadsItsText) {
    // Repeating the failure shows that raising and catching leaves nothing behind that spoils a
    // later call. Emission type 3 lies outside the accepted 1 and 2.
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(Falha([] {
                      DLL(StatusDoServico)
                      (nullptr, 3);
                  }),
                  "EkzrNFeCheckParams, Tipos de Emissão (1-Normal / 2-SCAN)");
    }
    EXPECT_THAT(Falha([] { DLL(AssinarNota)(u"<infNFe Id=\"NFe1\"><a></infNFe>", nullptr, 1); }), StartsWith("Ekzr"));
    // D800 is a high surrogate without its partner, so the text is not valid UTF-16.
    EXPECT_THAT(Falha([] { DLL(RemoverAcentos)(u"\xD800"); }), StartsWith("EConvertError, "));
    const auto senhaErrada = Ini({{"NFE", "SenhaCertificado", "errada"}});
    EXPECT_THAT(Falha([&] {
                    DLL(StatusDoServico)
                    (senhaErrada, 1);
                }),
                AllOf(HasSubstr("senha"), HasSubstr(DiretorioAplicacao())));

    // After the failures an ordinary call still works, and no error is left to read.
    EXPECT_EQ(Texto(DLL(RemoverAcentos)(u"ação")), "acao");
    EXPECT_EQ(DLL(GetUltimoErro)(), nullptr);
}

TEST_F(Host, ThatCannotCatchGetsNullAndEachThreadItsOwnError) {
    // From here a failing call returns null instead of raising, and its text waits in
    // GetUltimoErro.
    DLL(kzrUsarExcecoes)(0);
    EXPECT_EQ(DLL(StatusDoServico)(nullptr, 3), nullptr);
    // The jthreads join when the vector goes out of scope, so the second round runs on new threads
    // after those of the first have ended.
    for (int rodada = 0; rodada < 2; ++rodada) {
        std::vector<std::jthread> threads;
        for (int i = 0; i < 4; ++i) {
            threads.emplace_back([] {
                EXPECT_THAT(Status(), HasSubstr("<cStat>107<"));
                EXPECT_EQ(DLL(LerLog)(u"nenhum.xml"), nullptr);
                EXPECT_THAT(Texto(DLL(GetUltimoErro)()), HasSubstr("nenhum.xml"));
            });
        }
    }
    // The main thread's error from before the rounds is still its own, although eight other
    // threads have failed since.
    EXPECT_THAT(Texto(DLL(GetUltimoErro)()), StartsWith("EkzrNFeCheckParams"));
    // The setting reaches other threads and outlives the test, so it is put back for the tests
    // that expect exceptions. The checks above are EXPECTs, which do not return early and skip
    // this.
    DLL(kzrUsarExcecoes)(1);
}

TEST_F(Host, ThatTrapsFloatingPointErrorsGoesOnDoingSo) {
    const unsigned anterior = _control87(0, 0);
    // Flags left by earlier arithmetic are cleared first; otherwise unmasking could trap at once
    // on an old error.
    _clear87();
    // A clear bit enables a trap, so new bits of 0 under this mask unmask just these three
    // exceptions.
    const unsigned comArmadilhas = _control87(0, _EM_INVALID | _EM_ZERODIVIDE | _EM_OVERFLOW);
    EXPECT_THAT(Status(), HasSubstr("<cStat>107<"));
    EXPECT_THAT(Falha([] { DLL(StatusDoServico)(nullptr, 3); }), StartsWith("Ekzr"));
    // The control word must survive both a call that succeeds and one that raises.
    EXPECT_EQ(_control87(0, 0), comArmadilhas);
    _control87(anterior, _MCW_EM);
}

TEST_F(Host, TrustsTheRootsOfWindows) {
    const auto raiz = LerBytes("icp-brasil.pem");
    // Without this file the DLL has no root of its own to trust, so the outcome depends on the
    // Windows store alone.
    ApagarArquivo("icp-brasil.pem");
    EXPECT_THAT(Falha([] { Status(); }), HasSubstr("não é confiável"));
    ConfiarNaRaiz(raiz);
    EXPECT_THAT(Status(), HasSubstr("<cStat>107<"));
    // Later tests find the file again; the root added to Windows stays there.
    SalvarArquivo(raiz, "icp-brasil.pem");
}

TEST_F(Host, ListsDatesUsesAndRemovesTheCertificatesOfWindows) {
    // The one that is renewed has the same name, serial number 0A and a day to live.
    ImportarCertificado(LerBytes("antigo.pfx"), L"segredo", CERT_SYSTEM_STORE_CURRENT_USER);
    ImportarCertificado(LerBytes("certificado.pfx"), L"segredo", CERT_SYSTEM_STORE_LOCAL_MACHINE);
    const auto antigo = Concatenar(kTitular, " (0A)");
    // An empty path and password leave the name as the only way to find the certificate.
    const auto com = [](std::string_view nome) {
        return Ini(
            {{"NFE", "CaminhoCertificado", ""}, {"NFE", "SenhaCertificado", ""}, {"NFE", "NomeCertificado", nome}});
    };
    EXPECT_EQ(Texto(DLL(ObterCertificados)(nullptr)), Concatenar("\"", kTitular, "\"|\"", antigo, "\""));
    // The plain name stands for the newer certificate, with the same expiry as the one in the
    // default settings; the older is reached by adding its serial number.
    EXPECT_EQ(Texto(DLL(GetVencimentoCertificado)(com(kTitular))), Texto(DLL(GetVencimentoCertificado)(nullptr)));
    EXPECT_NE(Texto(DLL(GetVencimentoCertificado)(com(antigo))), Texto(DLL(GetVencimentoCertificado)(nullptr)));

    EXPECT_EQ(TAutorizada(2, com(kTitular)).Chave.size(), 44U);
    EXPECT_THAT(Assinada(3, com(antigo)), HasSubstr("<SignatureValue>"));

    // Removal answers -1 when it removed a certificate and 0 when none matched, so the third call
    // finds the name gone.
    EXPECT_EQ(DLL(RemoverCertificado)(U(antigo)), -1);
    EXPECT_EQ(DLL(RemoverCertificado)(U(kTitular)), -1);
    EXPECT_EQ(DLL(RemoverCertificado)(U(kTitular)), 0);
    EXPECT_EQ(DLL(ObterCertificados)(nullptr), nullptr);
    const auto removido = com(kTitular);
    EXPECT_THAT(Falha([&] { Status(removido); }), HasSubstr("não foi encontrado"));
}

TEST_F(Host, PrintsTheDanfe) {
    const U xml(TAutorizada(4).Xml);
    EXPECT_THAT(Falha([&] {
                    DLL(ImprimirDanfe)
                    (nullptr, xml, nullptr, nullptr, u"Nenhuma");
                }),
                HasSubstr("impressora Nenhuma"));

    InstalarImpressora("Expedição", CaminhoCompleto("printer.ppd"), CaminhoCompleto("impresso.ps"));
    const auto ini = Ini({{"DANFE", "LogotipoEmitente", "logo.jpg"}, {"DANFE", "ImprimirFrenteVerso", "Horizontal"}});
    DLL(ImprimirDanfe)(nullptr, xml, nullptr, ini, u"Expedição");
    // A4 is 595 by 842 points, and Tumble true turns the sheet on its short edge, which is what
    // Horizontal asks for. ImageType shows that an image was drawn.
    EXPECT_THAT(LerBytes("impresso.ps"),
                AllOf(HasSubstr("/PageSize [595 842]"), HasSubstr("/Tumble true"), HasSubstr("/ImageType")));
}

TEST_F(Host, OpensThePreviewAndTheTemplateInTheUsersPrograms) {
    const U xml(TAutorizada(5).Xml);
    const auto abertoCom = [&](const char* extensao, auto* exportada) {
        const auto copia = CaminhoCompleto(Concatenar("aberto", extensao));
        // The folder ending in .fim is made only after the copy succeeds, so its presence means
        // that the copy is complete and can be read.
        Associar(extensao, Concatenar("cmd.exe /c copy /b \"%1\" \"", copia, "\" && mkdir \"", copia, ".fim\""));
        exportada(nullptr, xml, nullptr, nullptr);
        // Waits at most 1200 times 100 ms, two minutes, since the associated program runs on its
        // own.
        for (int i = 0; i < 1200 && !DiretorioExiste(copia + ".fim"); ++i) Sleep(100);
        return LerBytes(copia);
    };
    EXPECT_THAT(abertoCom(".pdf", DLL(VisualizarDanfe)), StartsWith("%PDF"));
    EXPECT_THAT(abertoCom(".txt", DLL(EditarModeloDanfe)), HasSubstr("pagina largura="));
}

}  // namespace
}  // namespace kzr::testes
