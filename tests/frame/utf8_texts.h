// Catalogue texts handed out as UTF-8 where the platform lets tests choose.
#pragma once

#ifndef _WIN32
#include "platform/text_encoding.h"
#endif

// Selects UTF-8 output for the life of the object where the platform allows.
class UtfEightTexts {
  public:
#ifdef _WIN32
    UtfEightTexts() = default;
#else
    UtfEightTexts() : saved_(kvx::platform::CurrentTextEncoding()) {
        kvx::platform::UseTextEncoding(kvx::platform::TextEncoding::Utf8);
    }
    ~UtfEightTexts() { kvx::platform::UseTextEncoding(saved_); }

  private:
    kvx::platform::TextEncoding saved_;
#endif
};
