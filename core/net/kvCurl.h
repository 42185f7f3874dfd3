#pragma once

#include <curl/curl.h>

#include <mutex>

// One libcurl easy handle for the length of a request; the library is initialised once.
// Internal to the core libraries (core/net, core/fiscal).
class TkvCurl {
public:
    TkvCurl()
    {
        static std::once_flag LIniciado;
        std::call_once(LIniciado, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        FpCurl = curl_easy_init();
    }
    ~TkvCurl()
    {
        curl_slist_free_all(FpCabecalhos);
        curl_easy_cleanup(FpCurl);
    }
    TkvCurl(const TkvCurl &) = delete;
    TkvCurl &operator=(const TkvCurl &) = delete;

    CURL *operator*() const { return FpCurl; }
    // Extra header lines, kept until the handle goes.
    void Cabecalho(const char *psLinha) { FpCabecalhos = curl_slist_append(FpCabecalhos, psLinha); }
    curl_slist *Cabecalhos() const { return FpCabecalhos; }

private:
    CURL *FpCurl = nullptr;
    curl_slist *FpCabecalhos = nullptr;
};
