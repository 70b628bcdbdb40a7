#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "brax/settings.h"

namespace kzr {

/// A message as SMTP carries it.
struct TEmail {
    std::string Remetente;
    /// The hidden ones too, which appear nowhere in the text.
    std::vector<std::string> Destinatarios;
    /// MIME, in ASCII, with lines ended by CR LF.
    std::string Texto;
};

/// A list of addresses is separated by commas or semicolons, each alone or as "Name <address>". Raises `EkzrBraxError`
/// for an address or a subject that is not fit for a header or an attachment path with a control character, and
/// `EInOutError` for an attachment that cannot be read.
TEmail MontarEmail(const IEmailSettings& settings, std::string_view destinatario,
                   const std::vector<std::string>& anexos);

}  // namespace kzr
