#include "ui/Guard.h"

#include "data/DbError.h"
#include "platform/Prompts.h"

namespace Guard {

bool run(const std::function<void()> &fn)
{
    try {
        fn();
        return true;
    } catch (const DbError &e) {
        Prompts::get().error(e.text());
    } catch (const std::exception &e) {
        Prompts::get().error(QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace Guard
