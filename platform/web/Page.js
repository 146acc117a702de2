// The page's side of the browser platform (declared in Page.h): frame elements with a caption
// bar above a canvas, the presses on those canvases, and the modal message box. Linked into the
// program as an emscripten library.
mergeInto(LibraryManager.library, {
  $Page: {
    frames: [],
    // True from a press until the program has handled it; a press that finds it set arrives
    // while a message box holds the program, and is dropped as the box's modality asks, or
    // before the press the program's start asked for.
    pressing: false,
    // The fragment that is to replace the address's, once the presses waiting to be handled
    // let a timer run; undefined when none is waiting.
    fragment: undefined,

    element: function(tag, className, parent) {
      const made = document.createElement(tag);
      made.className = className;
      parent.appendChild(made);
      return made;
    },

    // The press's position on the canvas in whole pixels, and the buttons and keys with it.
    press: function(form, canvas, event) {
      const bounds = canvas.getBoundingClientRect();
      const keys = (event.shiftKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.ctrlKey ? 4 : 0);
      return [form, event.button, keys, event.buttons,
              Math.floor(event.clientX - bounds.left), Math.floor(event.clientY - bounds.top)];
    },

    // Hands a press to the program, which may hold it in a message box; Page.pressing is set
    // until the program has handled it.
    deliver: function(press) {
      Page.pressing = true;
      ccall('PageFramePressed', null, ['number', 'number', 'number', 'number', 'number', 'number'],
            press, {async: true})
          .finally(function() { Page.pressing = false; });
    },

    listen: function(form, canvas) {
      canvas.addEventListener('mousedown', function(event) {
        event.preventDefault();
        if (event.button > 2 || Page.pressing)
          return;
        Page.deliver(Page.press(form, canvas, event));
      });
      canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });
    },
  },

  PageCreateFrame__deps: ['$Page'],
  PageCreateFrame: function(form) {
    const frame = Page.element('div', 'form-frame', document.body);
    frame.hidden = true;
    const caption = Page.element('div', 'form-caption', frame);
    const canvas = Page.element('canvas', 'form-client', frame);
    canvas.width = canvas.height = 0;
    Page.listen(form, canvas);
    Page.frames.push({frame: frame, caption: caption, canvas: canvas,
                      context: canvas.getContext('2d')});
    return Page.frames.length - 1;
  },

  PagePlaceFrame__deps: ['$Page'],
  PagePlaceFrame: function(number, left, top, width, height, border, captionBarHeight) {
    const f = Page.frames[number];
    Object.assign(f.frame.style, {left: left + 'px', top: top + 'px', width: width + 'px',
                                  height: height + 'px', borderWidth: border + 'px'});
    f.caption.style.height = f.caption.style.lineHeight = captionBarHeight + 'px';
    const clientWidth = Math.max(width - 2 * border, 0);
    const clientHeight = Math.max(height - 2 * border - captionBarHeight, 0);
    // Sizing a canvas clears it; the program puts its picture back at once.
    f.canvas.width = clientWidth;
    f.canvas.height = clientHeight;
    f.canvas.style.width = clientWidth + 'px';
    f.canvas.style.height = clientHeight + 'px';
  },

  PageShowFrame__deps: ['$Page'],
  PageShowFrame: function(number) {
    Page.frames[number].frame.hidden = false;
  },

  PageSetCaption__deps: ['$Page'],
  PageSetCaption: function(number, caption) {
    const text = UTF8ToString(caption);
    Page.frames[number].caption.textContent = text;
    document.title = text;
  },

  PageSetBackground__deps: ['$Page'],
  PageSetBackground: function(number, rgb) {
    Page.frames[number].canvas.style.backgroundColor =
        '#' + (rgb >>> 0).toString(16).padStart(6, '0');
  },

  PagePutPixels__deps: ['$Page'],
  PagePutPixels: function(number, pixels, width, height, left, top, right, bottom) {
    if (width <= 0 || height <= 0)
      return;
    const picture = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4),
                                  width, height);
    Page.frames[number].context.putImageData(picture, 0, 0, left, top, right - left,
                                             bottom - top);
  },

  PageGetFragment__deps: ['malloc'],
  PageGetFragment: function() {
    const fragment = location.hash;
    const size = lengthBytesUTF8(fragment) + 1;
    const text = _malloc(size);
    stringToUTF8(fragment, text, size);
    return text;
  },

  PageSetFragment__deps: ['$Page'],
  PageSetFragment: function(fragment) {
    // A burst of presses replaces the address now and then, not after each press: each
    // replacement takes longer as the address grows.
    const first = Page.fragment === undefined;
    Page.fragment = UTF8ToString(fragment);
    if (first)
      setTimeout(function() {
        history.replaceState(history.state, '', Page.fragment);
        Page.fragment = undefined;
      }, 0);
  },

  PageAddNotice__deps: ['$Page'],
  PageAddNotice: function(text) {
    Page.element('p', 'page-notice', document.body).textContent = UTF8ToString(text);
  },

  PagePressAfterStart__deps: ['$Page'],
  PagePressAfterStart: function(form, x, y) {
    Page.pressing = true;
    setTimeout(function() { Page.deliver([form, 0, 0, 1, x, y]); }, 0);
  },

  PageShowModalBox__deps: ['$Page'],
  PageShowModalBox: function(title, text) {
    const titleText = UTF8ToString(title), message = UTF8ToString(text);
    return Asyncify.handleSleep(function(wakeUp) {
      // The overlay covers the whole page, so no press reaches a frame while the box is open.
      const overlay = Page.element('div', 'modal-overlay', document.body);
      const box = Page.element('div', 'modal-box', overlay);
      box.setAttribute('role', 'alertdialog');
      Page.element('div', 'modal-caption', box).textContent = titleText;
      Page.element('div', 'modal-text', box).textContent = message;
      const ok = Page.element('button', 'modal-ok', box);
      ok.textContent = 'OK';
      ok.addEventListener('click', function() {
        overlay.remove();
        wakeUp();
      });
      ok.focus();
    });
  },
});
