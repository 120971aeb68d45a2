#include "app/web/WebApplication.h"

WebApplication& WebApplication::start()
{
    // Never destroyed: the page has no end that the program sees.
    static WebApplication* application = new WebApplication();
    application->_host.run();
    return *application;
}

WebApplication::WebApplication() : _host(platform::HostOptions{}, _debugOutput), _main(_host.platform()) {}
