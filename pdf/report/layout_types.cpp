/*
 * Looks up page sizes in whole points and rounds layout coordinates to integers.
 */
#include "pdf/report/layout_types.h"

#include "platform/numbers.h"

QSize PageSizePoints(TQXPageSize size)
{
    switch (size) {
    case TQXPageSize::psA4tate:
        return {596, 842};
    case TQXPageSize::psA4yoko:
        return {842, 596};
    case TQXPageSize::psA3tate:
        return {842, 1192};
    case TQXPageSize::psA3yoko:
        return {1192, 842};
    case TQXPageSize::psB4tate:
        return {730, 1033};
    case TQXPageSize::psB4yoko:
        return {1033, 730};
    }
    // A value without a case above gets the size of psA4tate.
    return {596, 842};
}

int Nearest(double x)
{
    return int(Round(x));
}
