<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AboutWindow</name>
    <message>
        <source>青岚播放器QQ群</source>
        <translation>Support group</translation>
    </message>
    <message>
        <source>为青岚播放器捐款</source>
        <translation>Donate to Qinglan Player</translation>
    </message>
    <message>
        <source>进入官方</source>
        <translation>Official site</translation>
    </message>
    <message>
        <source>官方论坛</source>
        <translation>Forum</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>用法：qinglan-player [选项] [文件或地址...]
青岚播放器：依次播放视频文件、文件夹和网络地址。已有播放器在运行时，
它们取代其播放列表，其窗口来到最前；不给文件或地址时，正在运行的
窗口只来到最前。

  -h, --help     显示本帮助并退出
  -v, --version  显示版本并退出
</source>
        <translation>Usage: qinglan-player [OPTION] [FILE-OR-ADDRESS...]
Qinglan Player: plays video files, folders and web addresses one after another.
When a player is already running, they replace its play list and its window comes
forward; without FILE-OR-ADDRESS the running window only comes forward.

  -h, --help     show this help and exit
  -v, --version  show the version and exit
</translation>
    </message>
    <message>
        <source>未知选项“%1”</source>
        <translation>unknown option &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>ContextMenu</name>
    <message>
        <source>上一个</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>下一个</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>循环</source>
        <translation>Repeat</translation>
    </message>
    <message>
        <source>不循环</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>单个循环</source>
        <translation>Repeat One</translation>
    </message>
    <message>
        <source>列表循环</source>
        <translation>Repeat All</translation>
    </message>
    <message>
        <source>播放列表</source>
        <translation>Play List</translation>
    </message>
    <message>
        <source>字幕</source>
        <translation>Subtitles</translation>
    </message>
    <message>
        <source>关闭字幕</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>加载字幕文件…</source>
        <translation>Load Subtitle File…</translation>
    </message>
    <message>
        <source>音轨</source>
        <translation>Audio Track</translation>
    </message>
    <message>
        <source>播放速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>从头播放</source>
        <translation>Play from Start</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>Screenshot</translation>
    </message>
    <message>
        <source>打开青岚浏览器</source>
        <translation>Open Qinglan Browser</translation>
    </message>
    <message>
        <source>手机青岚浏览器</source>
        <translation>Qinglan Mobile Browser</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>打开文件</source>
        <translation>Open File…</translation>
    </message>
    <message>
        <source>打开URL</source>
        <translation>Open URL…</translation>
    </message>
    <message>
        <source>播放/暂停</source>
        <translation>Play/Pause</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>Full Screen</translation>
    </message>
    <message>
        <source>音量</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>增大</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>减小</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>其他设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>窗口置顶</source>
        <translation>Always on Top</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>官方网站</source>
        <translation>Official Site</translation>
    </message>
    <message>
        <source>捐款</source>
        <translation>Donate</translation>
    </message>
    <message>
        <source>官方论坛</source>
        <translation>Forum</translation>
    </message>
    <message>
        <source>关于帮助</source>
        <translation>About and Help</translation>
    </message>
    <message>
        <source>退出播放器</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>DesktopIntegration</name>
    <message>
        <source>播放视频</source>
        <translation>Playing a video</translation>
    </message>
</context>
<context>
    <name>FileOrFolderDialog</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>位置：</source>
        <translation>Look in:</translation>
    </message>
    <message>
        <source>文件或文件夹：</source>
        <translation>File or folder:</translation>
    </message>
    <message>
        <source>类型：</source>
        <translation>Type:</translation>
    </message>
</context>
<context>
    <name>GreetingLine</name>
    <message>
        <source>欢迎使用青岚播放器</source>
        <translation>Welcome to Qinglan Player</translation>
    </message>
    <message>
        <source>官方网站</source>
        <translation>Official site: </translation>
    </message>
    <message>
        <source>QQ群:</source>
        <translation>QQ group: </translation>
    </message>
</context>
<context>
    <name>InputBox</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>青岚播放器V1.0</source>
        <translation>Qinglan Player 1.0</translation>
    </message>
    <message>
        <source>窗口已置顶</source>
        <translation>Always on Top: On</translation>
    </message>
    <message>
        <source>窗口非置顶</source>
        <translation>Always on Top: Off</translation>
    </message>
    <message>
        <source>您确定要退出青岚播放器？</source>
        <translation>Exit Qinglan Player?</translation>
    </message>
    <message>
        <source>温馨提示</source>
        <translation>Qinglan Player</translation>
    </message>
</context>
<context>
    <name>MobileBrowserWindow</name>
    <message>
        <source>优酷影视</source>
        <translation>Youku</translation>
    </message>
    <message>
        <source>土豆影视</source>
        <translation>Tudou</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>MprisRootAdaptor</name>
    <message>
        <source>青岚播放器</source>
        <translation>Qinglan Player</translation>
    </message>
</context>
<context>
    <name>ParseServiceStarter</name>
    <message>
        <source>网页照常打开，但视频链接不会交给播放器播放。</source>
        <translation>Pages still open, but video links will not be passed to the player.</translation>
    </message>
    <message>
        <source>视频解析服务“%1”在 %2 秒内没有启动。
%3</source>
        <translation>The video lookup service &quot;%1&quot; did not start within %2 seconds.
%3</translation>
    </message>
    <message>
        <source>本机端口 %1 上应答的不是你自己的视频解析服务（它属于另一个用户），播放器不会把你点击的链接交给它。
%2</source>
        <translation>What answers on local port %1 is not your own video lookup service (it belongs to another user), so the player will not pass it the links you click.
%2</translation>
    </message>
    <message>
        <source>找不到视频解析服务程序“%1”（应在播放器旁边或在 PATH 上）。
请重新安装青岚播放器（cmake --install）。
%2</source>
        <translation>The video lookup service &quot;%1&quot; was not found (it belongs beside the player or on PATH).
Please reinstall Qinglan Player (cmake --install).
%2</translation>
    </message>
    <message>
        <source>视频解析服务需要 yt-dlp，但 PATH 上没有。
请安装：sudo apt install yt-dlp（或 pipx install yt-dlp）。
%1</source>
        <translation>The video lookup service needs yt-dlp, which is not on PATH.
Install it with: sudo apt install yt-dlp (or pipx install yt-dlp).
%1</translation>
    </message>
    <message>
        <source>退出码 %1</source>
        <translation>exit code %1</translation>
    </message>
    <message>
        <source>视频解析服务“%1”未能启动（%2）。
%3</source>
        <translation>The video lookup service &quot;%1&quot; could not start (%2).
%3</translation>
    </message>
</context>
<context>
    <name>PlaybackCommands</name>
    <message>
        <source>请选择媒体文件！</source>
        <translation>Choose media files or folders</translation>
    </message>
    <message>
        <source>请输入您要播放的URL地址</source>
        <translation>Enter the address of the video to play:</translation>
    </message>
    <message>
        <source>温馨提示</source>
        <translation>Open URL</translation>
    </message>
    <message>
        <source>播放列表：%1/%2</source>
        <translation>Play list: %1/%2</translation>
    </message>
    <message>
        <source>视频属性</source>
        <translation>Video Properties</translation>
    </message>
</context>
<context>
    <name>PlaylistWindow</name>
    <message>
        <source>播放列表</source>
        <translation>Play List</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>正在运行的播放器没有应答</source>
        <translation>the running player does not answer</translation>
    </message>
</context>
<context>
    <name>SiteBrowserWindow</name>
    <message>
        <source>青岚影视无广告浏览器</source>
        <translation>Qinglan Ad-Free Video Browser</translation>
    </message>
    <message>
        <source>前进</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>后退</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>视频网站网址：</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>转到</source>
        <translation>Go</translation>
    </message>
</context>
<context>
    <name>SkinnedMessageBox</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Abort</translation>
    </message>
    <message>
        <source>重试</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>忽略</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Continue</translation>
    </message>
</context>
<context>
    <name>StatusTexts</name>
    <message>
        <source>视频总时间：</source>
        <translation>Time: </translation>
    </message>
    <message>
        <source>无法播放该视频！</source>
        <translation>Cannot play this video.</translation>
    </message>
</context>
<context>
    <name>StatusTimers</name>
    <message>
        <source>%1倍速</source>
        <translation>%1× speed</translation>
    </message>
</context>
<context>
    <name>StoppedPageNotice</name>
    <message>
        <source>此网页已停止运行。点击“刷新”重新载入。</source>
        <translation>This page has stopped working. Click &quot;Reload&quot; to load it again.</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Reload</translation>
    </message>
</context>
<context>
    <name>WatchingCommands</name>
    <message>
        <source>（外部文件）</source>
        <translation>(external file)</translation>
    </message>
    <message>
        <source>从 %1 继续播放</source>
        <translation>Resuming from %1</translation>
    </message>
    <message>
        <source>截图无法保存：文件夹 %1 不能写入</source>
        <translation>Screenshot not saved: the folder %1 is not writable</translation>
    </message>
    <message>
        <source>截图已保存到 %1</source>
        <translation>Screenshot saved to %1</translation>
    </message>
    <message>
        <source>加载字幕文件</source>
        <translation>Load Subtitle File</translation>
    </message>
    <message>
        <source>字幕文件 (*.srt *.ass *.ssa *.vtt *.sub *.sup);;所有文件 (*)</source>
        <translation>Subtitle files (*.srt *.ass *.ssa *.vtt *.sub *.sup);;All files (*)</translation>
    </message>
    <message>
        <source>无法加载字幕文件 %1</source>
        <translation>Cannot load the subtitle file %1</translation>
    </message>
    <message>
        <source>没有正在播放的视频，无法加载字幕</source>
        <translation>No video is playing to load subtitles for</translation>
    </message>
    <message>
        <source>截图无法保存：视频没有可截取的画面</source>
        <translation>Screenshot not saved: the video shows no picture to take</translation>
    </message>
    <message>
        <source>截图无法保存到 %1：%2</source>
        <translation>Screenshot could not be saved to %1: %2</translation>
    </message>
    <message>
        <source>截图无法保存：没有正在播放的视频</source>
        <translation>Screenshot not saved: no video is playing</translation>
    </message>
</context>
<context>
    <name>WebVideoHandOff</name>
    <message>
        <source>找不到视频解析库“%1”或其中的例程“%2”。
网页照常打开，但视频链接不会交给播放器播放。

%3</source>
        <translation>The video lookup library &quot;%1&quot; or its routine &quot;%2&quot; was not found.
Pages still open, but video links will not be passed to the player.

%3</translation>
    </message>
    <message>
        <source>青岚播放器</source>
        <translation>Qinglan Player</translation>
    </message>
</context>
<context>
    <name>WebWindows</name>
    <message>
        <source>其中没有浏览器窗口</source>
        <translation>it holds no browser windows</translation>
    </message>
    <message>
        <source>无法载入浏览器窗口（请重新安装青岚播放器）：</source>
        <translation>Cannot load the browser windows (please reinstall Qinglan Player):</translation>
    </message>
</context>
</TS>
