#include <cxxabi.h>
#include <windows.h>

#include <memory>
#include <new>

// The life of the DLL in its host's process, and the two places where MinGW's runtime is not fit for a DLL.
namespace {

// A destructor is called as a member, which GCC lets a plain pointer say only under protest.
#pragma GCC diagnostic ignored "-Wattributes"
using TDestrutor = void(__thiscall*)(void*);

/// A thread's objects that await their destructor, the newest first.
struct TDestruicao {
    TDestrutor destruir;
    void* objeto;
    TDestruicao* seguinte;
};
DWORD indiceDasDestruicoes = TLS_OUT_OF_INDEXES;

TDestruicao* Destruicoes() { return static_cast<TDestruicao*>(TlsGetValue(indiceDasDestruicoes)); }

void NTAPI DestruirObjetosDaThread(void*, DWORD motivo, void*) {
    if (motivo != DLL_THREAD_DETACH) return;
    while (const std::unique_ptr<TDestruicao> primeira{Destruicoes()}) {
        TlsSetValue(indiceDasDestruicoes, primeira->seguinte);
        primeira->destruir(primeira->objeto);
    }
}

/// The loader calls these in the order of their sections' names; the one that frees the objects' memory comes later.
[[gnu::used, gnu::section(".CRT$XLB")]] const PIMAGE_TLS_CALLBACK kNoFimDaThread = DestruirObjetosDaThread;

}  // namespace

/// Replaces the runtime's, which runs the destructor of a `thread_local` on freed memory and with the wrong convention.
int __cxxabiv1::__cxa_thread_atexit(TDestrutor destruir, void* objeto, void*) noexcept {
    auto* nova = new (std::nothrow) TDestruicao{destruir, objeto, Destruicoes()};
    return nova && TlsSetValue(indiceDasDestruicoes, nova) ? 0 : -1;
}

extern "C" {

BOOL WINAPI DllMainCRTStartup(HINSTANCE modulo, DWORD motivo, void* reservado);
void __register_frame_info(const void* tabelas, void* registro);
/// The tables for unwinding, which the link gives this name.
extern const char kTabelasDeExcecao[];

/// The entry point, in front of the runtime's.
BOOL WINAPI EntradaDaDll(HINSTANCE modulo, DWORD motivo, void* reservado) {
    // Destroying what is kept between calls would close connections and stop Winsock, which is not allowed while the
    // loader holds its lock. So the DLL stays loaded until the process ends, and then leaves all of it to the system.
    if (motivo == DLL_PROCESS_DETACH) return TRUE;
    if (motivo == DLL_PROCESS_ATTACH) {
        indiceDasDestruicoes = TlsAlloc();
        if (indiceDasDestruicoes == TLS_OUT_OF_INDEXES) return FALSE;
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                           reinterpret_cast<const wchar_t*>(modulo), &modulo);

        // In a host that has loaded libgcc's DLL, the runtime hands the tables to that one and not to the copy in
        // here, and the first exception would end the process.
        static void* registro[16];
        __register_frame_info(kTabelasDeExcecao, registro);
    }
    return DllMainCRTStartup(modulo, motivo, reservado);
}

}  // extern "C"
