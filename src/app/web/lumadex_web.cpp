// The game in a web page (web/index.html loads it): the web host and the application entry.

#include "app/web/WebApplication.h"

int main() {
    WebApplication::start();
    return 0;
}
