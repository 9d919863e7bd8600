/*
 * Keeps a map from diary kind to factory for each of the two factory types. The setters store or
 * remove an entry and the getters look one up, answering an empty factory for a kind that has
 * none.
 */
#include "diary/diaries/diary_window_factory.h"

#include <QHash>

namespace {

template <class Factory>
QHash<int, Factory>& Factories()
{
    // One static map exists per template argument, so a window factory and an editor factory of
    // the same kind never replace each other.
    static QHash<int, Factory> factories;
    return factories;
}

template <class Factory>
const Factory& Lookup(TSVFileType kind)
{
    // Static because the function returns a reference; calling this empty factory would throw
    // std::bad_function_call.
    static const Factory none;
    const auto& factories = Factories<Factory>();
    const auto it = factories.constFind(int(kind));
    return it == factories.constEnd() ? none : *it;
}

template <class Factory>
void Store(TSVFileType kind, Factory factory)
{
    if (factory)
        Factories<Factory>().insert(int(kind), std::move(factory));
    else
        Factories<Factory>().remove(int(kind));
}

} // namespace

void SetDiaryWindowFactory(TSVFileType diaryKind, TDiaryWindowFactory factory)
{
    Store(diaryKind, std::move(factory));
}

const TDiaryWindowFactory& DiaryWindowFactory(TSVFileType diaryKind)
{
    return Lookup<TDiaryWindowFactory>(diaryKind);
}

void SetDayMenuEditorFactory(TSVFileType diaryKind, TDayMenuEditorFactory factory)
{
    Store(diaryKind, std::move(factory));
}

const TDayMenuEditorFactory& DayMenuEditorFactory(TSVFileType diaryKind)
{
    return Lookup<TDayMenuEditorFactory>(diaryKind);
}
