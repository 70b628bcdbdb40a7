// Measures the library through its exports. scripts/bench runs it in an installation that points at a local authority.

#include <fmt/core.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "datasets/converters/kd5.h"
#include "floors.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "rules/rule.h"
#include "support/host.h"
#include "support/valid_invoice.h"

namespace kzr::bench {
namespace {

using testes::Chamar;
using TTrabalho = std::function<void()>;
constexpr auto kIni = u"bench.ini";
constexpr auto kIniComContagem = u"bench-diagnostic.ini";

// Reads a steady clock, which a change of the system time cannot move. Whatever the job throws
// passes through to the caller.
double Milissegundos(const TTrabalho& trabalho) {
    const auto inicio = std::chrono::steady_clock::now();
    trabalho();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
}

/// The median times of two jobs, warm. They take turns, so that whatever else the machine does weighs on both alike.
std::pair<double, double> Medir(const TTrabalho& a, const TTrabalho& b) {
    std::vector<double> tempos[2];
    // Both conditions must be met: 1500 ms in total and 15 rounds. Jobs of 1 and 2 ms run 500
    // rounds; a pair that takes 200 ms reaches the time after 8 rounds but goes on to 15. The slow
    // first calls are kept, and the median absorbs them.
    for (double total = 0; total < 1500 || tempos[0].size() < 15; total += tempos[0].back() + tempos[1].back()) {
        tempos[0].push_back(Milissegundos(a));
        tempos[1].push_back(Milissegundos(b));
    }
    for (auto& serie : tempos) std::sort(serie.begin(), serie.end());
    return {tempos[0][tempos[0].size() / 2], tempos[1][tempos[1].size() / 2]};
}

// Prints the ratio of the two medians and marks it only when it exceeds the limit: 5 ms against 2
// ms is 2.50 x, which still meets a limit of 2.5. A miss changes the printed line, not the exit
// code.
void Comparar(std::string_view nome, const TTrabalho& trabalho, std::string_view piso, const TTrabalho& minimo,
              double limite) {
    const auto [nosso, dele] = Medir(trabalho, minimo);
    fmt::print("{:<36}{:9.3f} ms  {:<22}{:8.3f} ms {:6.2f} x  (at most {}){}\n", nome, nosso, piso, dele, nosso / dele,
               limite, nosso / dele > limite ? "  MISSED" : "");
}

/// A figure of /proc/self/status, in MB.
double Memoria(std::string_view campo) {
    std::string estado(4096, '\0');
    const std::unique_ptr<FILE, decltype(&fclose)> arquivo(fopen("/proc/self/status", "r"), fclose);
    estado.resize(fread(estado.data(), 1, estado.size(), arquivo.get()));
    // A line such as "VmRSS: 20480 kB" gives 20480 / 1024 = 20.0 MB.
    return StrToInt(Trim(Entre(estado, Concatenar(campo, ":"), "kB"))) / 1024.0;
}

/// In a process in which the library has done nothing yet.
void AFrio(const TTrabalho& trabalho) {
    // The child inherits a copy of the stdio buffer, so text still pending here would be printed
    // twice.
    fflush(stdout);
    if (fork() == 0) {
        trabalho();
        fflush(stdout);
        // Skips the exit handlers and static destructors inherited from the parent, and with them
        // the flush of stdout, hence the explicit one before it.
        _exit(0);
    }
    int estado = 0;
    // A job that throws unwinds to main's handler in the child, which exits with 1, so the status
    // is not 0 here. A failed fork ends up here too, since wait then finds no child.
    if (wait(&estado) < 0 || estado != 0) throw std::runtime_error("a measurement failed");
}

/// The example invoice with its items repeated up to that number. Its totals then no longer add up, which costs
/// nothing.
std::u16string Kd5(std::string_view exemplo, size_t itens) {
    // The slice from the first INCLUIRITEM to the end of the last SALVARITEM holds all the items;
    // what stands before and after it is copied once, unchanged. The example must have at least
    // one item.
    const size_t inicio = exemplo.find("INCLUIRITEM");
    const size_t fim = exemplo.rfind("SALVARITEM") + std::string_view("SALVARITEM").size();
    const auto modelos = Dividir(exemplo.substr(inicio, fim - inicio), "INCLUIRITEM");
    std::string texto(exemplo.substr(0, inicio));
    for (size_t i = 0; i < itens; ++i) {
        // The slice starts with the separator, so piece 0 is what precedes the first item and the
        // models begin at 1. With three items there are four pieces: i = 3 gives 3 % 3 + 1 = 1, so
        // the fourth item is a copy of the first, renumbered from 1 to 4. This relies on the
        // example numbering its items from 1 in order.
        const size_t modelo = i % (modelos.size() - 1) + 1;
        texto += "INCLUIRITEM" +
                 SubstituirPrimeira(modelos[modelo], Format("nItem_H02=%d", modelo), Format("nItem_H02=%d", i + 1)) +
                 "\n";
    }
    return ParaUtf16(texto.append(exemplo.substr(fim)));
}

// Takes over a text result: the copy is made before dono frees the original. The result must not
// be empty, because an empty one comes as null.
std::u16string Recebido(char16_t* texto) {
    const std::unique_ptr<char16_t, decltype(&kzrLiberarTexto)> dono(texto, kzrLiberarTexto);
    return texto;
}

// The caller owns the result, as with Assinar, and passes it to Recebido or straight to
// kzrLiberarTexto.
char16_t* Converter(const std::u16string& kd5) {
    return ConverterLoteParaXml(kd5.c_str(), kIni, 1, nullptr, nullptr, nullptr);
}
char16_t* Assinar(const std::u16string& xml, const char16_t* ini = kIni) { return AssinarNota(xml.c_str(), ini, 1); }
// The null model selects the configured template, 1 selects PDF, and the given file name keeps the
// save dialog from opening.
void Imprimir(const std::u16string& proc) { ExportarDanfe(nullptr, proc.c_str(), nullptr, 1, kIni, u"bench.pdf"); }

/// As the authority would give it back; it takes no batch as large as that of 990 items.
std::u16string ComProtocolo(const std::u16string& assinada) {
    // The key and the digest are cut out of the signed invoice itself, so that the protocol
    // matches it. Only one invoice is expected in the text.
    const auto nota = DeUtf16(assinada);
    return ParaUtf16(Format(
        R"(<nfeProc xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00">%s<protNFe versao="4.00">)"
        "<infProt><tpAmb>2</tpAmb><chNFe>%s</chNFe><dhRecbto>2026-03-02T10:15:07-03:00</dhRecbto><nProt>135260000000001</nProt>"
        "<digVal>%s</digVal><cStat>100</cStat></infProt></protNFe></nfeProc>",
        nota, Entre(nota, "Id=\"NFe", "\""), Entre(nota, "<DigestValue>", "<")));
}

void DoTextoAoPdf(const std::u16string& kd5) { Imprimir(ComProtocolo(Recebido(Assinar(Recebido(Converter(kd5)))))); }

/// An invoice at each of its stages, and the job that starts from each.
struct TNota {
    // The other members are initialised in the order of their declaration, each from those above
    // it: xml needs kd5, and proc and utf8 need xml. Moving a line would read a member before it
    // is built.
    TNota(std::string_view exemplo, size_t itens) : kd5(Kd5(exemplo, itens)) {}

    std::u16string kd5;
    std::u16string xml = Recebido(Converter(kd5));
    std::u16string proc = ComProtocolo(Recebido(Assinar(xml)));
    // The converter returns bare infNFe elements; the NFe root gives the floors a complete
    // document to parse.
    std::string utf8 = Concatenar(R"(<NFe xmlns="http://www.portalfiscal.inf.br/nfe">)", Trim(DeUtf16(xml)), "</NFe>");

    // The jobs capture this, so they are valid only while this very object lives; the jobs of a
    // copied TNota would still point at the original. They free the result directly, which keeps
    // Recebido's copy out of the timing.
    TTrabalho converter = [this] { kzrLiberarTexto(Converter(kd5)); };
    TTrabalho assinar = [this] { kzrLiberarTexto(Assinar(xml)); };
    TTrabalho imprimir = [this] { Imprimir(proc); };
};

void Status() { kzrLiberarTexto(StatusDoServico(kIni, 1)); }

// Builds the same kind of status request by hand: the inner Format fills the XML, the outer one
// puts it into the SOAP envelope. All of this happens before the timing starts. 35 is the IBGE
// code of SP, whose address is read here.
TPostMinimo StatusMinimo() {
    const auto modelo = [](const char* nome) { return Chamar(::LoadTemplate, nome, +kIni); };
    return {TIniFile::Abrir("nfeServidoresHom.ini").ReadString("SP", "NfeStatusServico4"),
            "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF",
            Format(modelo("pedido_status.soap"), Format(modelo("pedido_status.xml"), 2, 35)),
            CaminhoCompleto("icp-brasil.pem"),
            CaminhoCompleto("certificado.pfx"),
            TIniFile::Abrir("nfeConfig.ini").ReadString("NFE", "SenhaCertificado")};
}

/// How many times a second `threads` threads together do the job.
double PorSegundo(const TTrabalho& trabalho, int threads) {
    constexpr int kCada = 1000;
    // The vector is destroyed inside the timed job, and each jthread joins on destruction, so the
    // time runs until the last thread is done. Eight threads that need 4000 ms give 1000 * 1000 *
    // 8 / 4000 = 2000 a second.
    return 1000.0 * kCada * threads / Milissegundos([&] {
               std::vector<std::jthread> todas(threads);
               for (auto& uma : todas)
                   uma = std::jthread([&] {
                       for (int i = 0; i < kCada; ++i) trabalho();
                   });
           });
}

/// Beside the floor's own gain on as many threads, which shows how many cores the machine had to give.
void MedirThreads(const TTrabalho& assinar, const TTrabalho& piso) {
    const double uma = PorSegundo(assinar, 1), oito = PorSegundo(assinar, 8);
    const double umPiso = PorSegundo(piso, 1), oitoPisos = PorSegundo(piso, 8);
    fmt::print(
        "\nSignatures a second: {:.0f} on one thread, {:.0f} on eight: {:.2f} x (at least 5); the floor's: {:.0f} "
        "and {:.0f}: {:.2f} x\n",
        uma, oito, oito / uma, umPiso, oitoPisos, oitoPisos / umPiso);
}

/// No export runs the rules, so this alone goes through the C++ classes.
void MedirRegras() {
    const TRelogioFixo relogio(testes::EmissaoDaNotaValida());
    const auto kd5 = testes::Kd5DaNotaValida(pl_008i2, 990);
    TkzrNFeDataSets nota(pl_008i2, CaminhoCompleto("Templates/vm50a/Conversor/NFeDataSets.xml"));
    const auto converter = [&] {
        // Starts each conversion from an empty batch.
        nota.LoteNFe().clear();
        TkzrNFeConvTXTDataSet(nota).Converter(kd5);
    };
    // In each round the rules are timed before the conversion, so the first round needs data that
    // is already there.
    converter();
    Comparar(
        fmt::format("{} rules over 990 items", RegrasDoManual(pl_008i2).size()), [&] { nota.AplicarRegras(trManual); },
        "converting them", converter, 1);
}

/// What the process holds. The bench runs this without glibc's thread cache, whose slowly filling bins would
/// otherwise count as memory in use.
struct TRecursos {
    // The initialisers take the readings, so constructing a TRecursos is the measurement.
    size_t alocados = mallinfo2().uordblks;
    double residente = Memoria("VmRSS");
    size_t abertos = ListarDiretorio("/proc/self/fd").size();
};

void MedirDesgaste(const TNota& nota) {
    // The five jobs take turns, so the first 1,000 calls run each of them 200 times. The last one
    // fails on purpose, so that the error path is worn as well.
    const TTrabalho chamadas[] = {nota.converter, nota.assinar, nota.imprimir, Status,
                                  [] { testes::FalhaDe(::AssinarNota, "<infNFe>", +kIni, 1); }};
    constexpr int kTotais[] = {1'000, 20'000};
    // Printed at the end, so that what the bench allocates for itself stays out of the figures.
    std::vector<TRecursos> depois;
    // Reserving here keeps the vector from allocating between the two readings.
    depois.reserve(std::size(kTotais));
    int feitas = 0;
    for (const int total : kTotais) {
        // The count carries on from one total to the next: the second reading comes after 19,000
        // further calls, not 20,000.
        for (; feitas < total; ++feitas) chamadas[feitas % std::size(chamadas)]();
        depois.emplace_back();
    }
    // Caches whose entries vary a little in size move the figure by some bytes either way; a leak of one small block
    // in a hundred calls would already add a page.
    constexpr ptrdiff_t kFolga = 4096;
    for (size_t i = 0; i < depois.size(); ++i) {
        // If memory shrank, the unsigned difference wraps around, and the cast turns it back into
        // a negative number.
        const auto crescimento = static_cast<ptrdiff_t>(depois[i].alocados - depois[0].alocados);
        // One block leaked in a hundred calls makes 190 blocks over the 19,000 calls, which at 32
        // bytes each is 6,080 bytes and over the allowance. Open files get no allowance, and
        // resident memory is only printed.
        const bool mais = crescimento > kFolga || depois[i].abertos > depois[0].abertos;
        fmt::print("After {:>6} calls: {} KB allocated{}, {:.1f} MB resident, {} open files{}\n", kTotais[i],
                   depois[i].alocados / 1024, i == 0 ? "" : fmt::format(" ({:+} bytes)", crescimento),
                   depois[i].residente, depois[i].abertos, mais ? "  MORE than after 1,000" : "");
    }
}

void Configurar() {
    auto ini = TIniFile::Abrir("nfeConfig.ini");
    ini.WriteBool("NFE", "SalvarLogsEmDisco", false);
    // Saved before DiagnosticMode is turned off, so this copy keeps the value of nfeConfig.ini.
    // The two bench files differ in that setting alone.
    SalvarArquivo(ini.Texto(), DeUtf16(kIniComContagem));
    ini.WriteBool("NFE", "DiagnosticMode", false);
    SalvarArquivo(ini.Texto(), DeUtf16(kIni));
}

void MedirTudo(const std::string& exemplo) {
    // Both cold measurements must come before the parent process makes its first call to the
    // library, because a forked child would inherit whatever that call had loaded.
    AFrio([&] {
        std::u16string texto = Kd5(exemplo, 5);
        // Each stage replaces the text with its own result, which the next stage then takes as
        // input.
        const double converter = Milissegundos([&] { texto = Recebido(Converter(texto)); });
        const double assinar = Milissegundos([&] { texto = Recebido(Assinar(texto)); });
        const double imprimir = Milissegundos([&] { Imprimir(ComProtocolo(texto)); });
        fmt::print("First calls: convert {:.1f} ms, sign {:.1f} ms, PDF {:.1f} ms, status {:.1f} ms\n", converter,
                   assinar, imprimir, Milissegundos(Status));
    });
    AFrio([&] {
        // The baseline is read before the text is built, so the peak includes the 990-item input
        // too.
        const double ocioso = Memoria("VmRSS");
        DoTextoAoPdf(Kd5(exemplo, 990));
        fmt::print("Peak memory for 990 items, start to PDF: {:.1f} MB above the idle process (at most 64)\n\n",
                   Memoria("VmHWM") - ocioso);
    });

    const TNota pequena(exemplo, 5), media(exemplo, 99), grande(exemplo, 990);
    const TAssinaturaMinima assinaturaMinima;
    const auto piso = [&] { assinaturaMinima(pequena.utf8); };
    fmt::print("The small invoice is {:.1f} KB of XML before it is signed, that of 990 items {:.0f} KB\n\n",
               pequena.utf8.size() / 1024.0, grande.utf8.size() / 1024.0);
    std::u16string lote;
    // Fifty is the most that one call of AssinarNota takes.
    for (int i = 0; i < 50; ++i) lote += pequena.xml;

    Comparar("AssinarNota, 5 items", pequena.assinar, "signing floor", piso, 2.5);
    Comparar(
        "AssinarNota, 50 invoices", [&] { kzrLiberarTexto(Assinar(lote)); }, "50 signing floors",
        [&] {
            // With a floor of 1 ms, the call for the whole batch may take 1.5 * 50 = 75 ms.
            for (int i = 0; i < 50; ++i) piso();
        },
        1.5);
    Comparar("ConverterLoteParaXml, 5 items", pequena.converter, "signing floor", piso, 2);
    Comparar(
        "ConverterLoteParaXml, 990 items", grande.converter, "parse of the result", [&] { Analisar(grande.utf8); }, 4);
    Comparar("ExportarDanfe, 5 items", pequena.imprimir, "signing floor", piso, 10);
    // The POST object is built once, and its copies share one curl handle, so the rounds after the
    // first can reuse the connection.
    Comparar("StatusDoServico", Status, "bare POST", StatusMinimo(), 6);
    // Ten times the items may cost at most twelve times the time. Work that grew with the square
    // of the items would come near 100 x.
    Comparar("Converting 990 items", grande.converter, "99 items", media.converter, 12);
    Comparar("Signing 990 items", grande.assinar, "99 items", media.assinar, 12);
    Comparar("Printing 990 items", grande.imprimir, "99 items", media.imprimir, 12);
    MedirRegras();

    MedirThreads(pequena.assinar, piso);
    // Both jobs sign the same invoice and differ only in the INI file, so the difference of the
    // medians is the cost of the setting.
    const auto [comContagem, semContagem] =
        Medir([&] { kzrLiberarTexto(Assinar(pequena.xml, kIniComContagem)); }, pequena.assinar);
    fmt::print("DiagnosticMode adds {:.3f} ms to AssinarNota\n", comContagem - semContagem);
    constexpr int kNotas = 500;
    const double tempo = Milissegundos([&] {
        for (int i = 0; i < kNotas; ++i) DoTextoAoPdf(pequena.kd5);
    });
    fmt::print("From KD5 to PDF, without the send: {:.0f} invoices a second on one thread\n", 1000 * kNotas / tempo);
}

/// Runs one job warm, with callgrind's count on around it alone.
void Perfilar(const std::string& exemplo, std::string_view qual) {
    const TNota pequena(exemplo, 5), media(exemplo, 99), grande(exemplo, 990);
    const TAssinaturaMinima assinaturaMinima;
    const std::pair<std::string_view, TTrabalho> trabalhos[] = {
        {"sign", pequena.assinar},
        {"sign-floor", [&] { assinaturaMinima(pequena.utf8); }},
        {"sign-diagnostic", [&] { kzrLiberarTexto(Assinar(pequena.xml, kIniComContagem)); }},
        {"convert", pequena.converter},
        {"convert-990", grande.converter},
        {"parse-990", [&] { Analisar(grande.utf8); }},
        {"print", pequena.imprimir},
        {"print-99", media.imprimir},
        {"print-990", grande.imprimir},
        {"status", Status},
        {"pipeline-990", [&] { DoTextoAoPdf(grande.kd5); }},
    };
    const auto achado =
        std::find_if(std::begin(trabalhos), std::end(trabalhos), [&](auto& t) { return t.first == qual; });
    if (achado == std::end(trabalhos)) throw std::runtime_error(Concatenar("no job called ", qual));
    // One run outside the count, so that first-time loading does not appear in the profile.
    achado->second();
    std::vector<double> tempos;
    // Outside valgrind these macros do nothing, and the run simply gives the times.
    CALLGRIND_START_INSTRUMENTATION;
    for (int i = 0; i < 10; ++i) tempos.push_back(Milissegundos(achado->second));
    CALLGRIND_STOP_INSTRUMENTATION;
    std::sort(tempos.begin(), tempos.end());
    // With ten runs, index 5 is the sixth smallest time.
    fmt::print("{}: {:.3f} ms, the median of {}\n", qual, tempos[tempos.size() / 2], tempos.size());
}

}  // namespace
}  // namespace kzr::bench

int main(int argc, char** argv) try {
    using namespace kzr::bench;
    if (argc != 2 && argc != 3) throw std::runtime_error("usage: bench INVOICE.kd5 [wear | JOB]");
    const auto exemplo = kzr::LerArquivo(kzr::CaminhoNoDiretorioAtual(argv[1]));
    const std::string_view trabalho = argc == 3 ? argv[2] : "";
    // Must come before any job, since they all read the INI files written here.
    Configurar();
    if (trabalho.empty()) {
        MedirTudo(exemplo);
    } else if (trabalho == "wear") {
        // The temporary lives until the call returns, which the jobs copied from it need because
        // they point back to it.
        MedirDesgaste(TNota(exemplo, 5));
    } else {
        Perfilar(exemplo, trabalho);
    }
} catch (const std::exception& erro) {
    fmt::print(stderr, "bench: {}\n", erro.what());
    return 1;
}
