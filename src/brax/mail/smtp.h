#pragma once

#include "brax/mail/message.h"
#include "brax/settings.h"

namespace kzr {

/// Hands the message to the account's server. A failure that is temporary is tried again, `QtdeTentativas` times in
/// all, unless the server may have accepted the message.
void EntregarEmail(const TEmail& email, const IEmailSettings& settings);

}  // namespace kzr
