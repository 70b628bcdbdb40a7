#pragma once

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files.h"

namespace kzr {

/// The files that something was built from, as they were at the time.
class TDependencias {
public:
    /// To be called before the file is read.
    void Adicionar(std::string caminho) {
        const auto estado = EstadoDoArquivo(caminho);
        // File times move in ticks: a file changed within the current one can change again and look the same.
        const auto idade = std::chrono::abs(std::chrono::system_clock::now() - estado.alteracao);
        const bool tiqueDeSegundos = estado.alteracao == std::chrono::floor<std::chrono::seconds>(estado.alteracao);
        recente_ = recente_ || idade < std::chrono::milliseconds(tiqueDeSegundos ? 2500 : 25);
        arquivos_.emplace_back(std::move(caminho), estado);
    }

    bool Intactas() const {
        return !recente_ && std::all_of(arquivos_.begin(), arquivos_.end(), [](const auto& arquivo) {
            return EstadoDoArquivo(arquivo.first) == arquivo.second;
        });
    }

private:
    std::vector<std::pair<std::string, TEstadoArquivo>> arquivos_;
    bool recente_ = false;
};

/// Keeps between calls what is costly to build from files, for as long as they stay the same. Thread-safe and bounded:
/// the value used longest ago goes first.
template <class Valor>
class TCacheDeArquivos {
public:
    explicit TCacheDeArquivos(size_t capacidade) : capacidade_(capacidade) {}

    /// The value kept under `chave`, or a new one from `construir(TDependencias&)`, which names every file it reads.
    template <class Construir>
    std::shared_ptr<const Valor> Obter(std::string_view chave, Construir construir) {
        auto entrada = Achar(chave);
        if (!entrada || !entrada->dependencias.Intactas()) {
            entrada = std::make_shared<const TEntrada>(chave, construir);
            Guardar(entrada);
        }
        return {entrada, &entrada->valor};
    }

private:
    struct TEntrada {
        template <class Construir>
        TEntrada(std::string_view nome, Construir& construir) : chave(nome), valor(construir(dependencias)) {}

        std::string chave;
        TDependencias dependencias;
        Valor valor;
    };

    std::shared_ptr<const TEntrada> Achar(std::string_view chave) {
        const std::lock_guard trava(mutex_);
        const auto achada =
            std::find_if(entradas_.begin(), entradas_.end(), [&](auto& e) { return e->chave == chave; });
        if (achada == entradas_.end()) return nullptr;
        std::rotate(entradas_.begin(), achada, achada + 1);
        return entradas_.front();
    }

    void Guardar(const std::shared_ptr<const TEntrada>& entrada) {
        const std::lock_guard trava(mutex_);
        std::erase_if(entradas_, [&](auto& e) { return e->chave == entrada->chave; });
        entradas_.insert(entradas_.begin(), entrada);
        if (entradas_.size() > capacidade_) entradas_.pop_back();
    }

    const size_t capacidade_;
    std::mutex mutex_;
    std::vector<std::shared_ptr<const TEntrada>> entradas_;
};

}  // namespace kzr
