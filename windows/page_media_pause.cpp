#include "windows/page_media_pause.h"

#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace {

const char ScriptName[] = "qinglan-pause-media";

// Frames of another origin are reached only by a message; a page cannot reach this world's
// function, and at worst could pause its own frames' media with the word.
const char PauseInEveryFrame[] = R"((() => {
  const word = 'qinglan-pause-media';
  const pause = () => {
    document.querySelectorAll('video, audio').forEach(m => m.pause());
    for (let i = 0; i < window.frames.length; ++i)
      window.frames[i].postMessage(word, '*');
  };
  window.addEventListener('message', event => { if (event.data === word) pause(); });
  window.qinglanPauseMedia = pause;
})();)";

// The main document, with or without the script (a page loaded before it was put in).
const char PauseHere[] = "window.qinglanPauseMedia ? window.qinglanPauseMedia()"
                         " : document.querySelectorAll('video, audio').forEach(m => m.pause());";

}  // namespace

void AllowPausingAllMedia(QWebEnginePage &page)
{
    if (!page.scripts().find(QString::fromLatin1(ScriptName)).isEmpty())
        return;
    QWebEngineScript script;
    script.setName(QString::fromLatin1(ScriptName));
    script.setSourceCode(QString::fromLatin1(PauseInEveryFrame));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(true);
    page.scripts().insert(script);
}

void PauseAllMedia(QWebEnginePage &page)
{
    page.runJavaScript(QString::fromLatin1(PauseHere), QWebEngineScript::ApplicationWorld);
}
