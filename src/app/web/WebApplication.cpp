#include "app/web/WebApplication.h"

WebApplication& WebApplication::start(const platform::HostOptions& options) {
    // Never destroyed: the page has no end that the program sees.
    static WebApplication* application = new WebApplication(options);
    application->_host.run();
    return *application;
}

WebApplication::WebApplication(const platform::HostOptions& options)
    : _host(options, _debugOutput), _main(_host.platform()) {}
